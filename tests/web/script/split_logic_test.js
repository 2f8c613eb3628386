// The page's logic under node: node --test split_logic_test.js SCRIPT_DIR
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');

const scriptDir = process.env.PAGE_SCRIPT_DIR || path.join(__dirname, '..', '..', '..', 'web', 'script');
const L = require(path.join(scriptDir, 'split_logic.js'));

// [name, club, status, not competing, result, start, legs, losses]
const RAW = ['M21', 2, 3000, ['31', '32'], [
  ['Berg Ola', 'OK Nord', 0, 0, 900, 36000, [300, 300, 300], [0, 10, null]],
  ['Kask Mart', 'Tartu', 0, 0, 1000, 36060, [280, 420, 300], [0, -90, 0]],
  ['Tamm Jaan', 'OK Nord', 0, 0, 1000, -1, [320, 380, 300], [5, 40, 0]],
  ['Ots Kai', '', 1, 0, -1, 36120, [290, -1, 200], [null, null, null]],
  ['Lind Eva', 'Tartu', 'сн', 0, -1, -1, [-1, -1, -1], [null, null, null]],
]];

test('times read as the programs write them', () => {
  const cases = [[0, '0:00'], [75, '1:15'], [600, '10:00'], [3725, '1:02:05'], [-1, ''], [null, '']];
  for (const [seconds, text] of cases) assert.equal(L.formatTime(seconds), text, String(seconds));
  assert.equal(L.formatBehind(65), '+1:05');
  assert.equal(L.formatBehind(-5), '−0:05');
  assert.equal(L.formatClock(36000 + 61), '10:01:01');
});

test('places share equal times and skip the next; unknown times take none', () => {
  assert.deepEqual(L.rankPlaces([300, 300, 310, -1, null, 290]), [2, 2, 4, null, null, 1]);
});

test('a slow leg is more than 1.3 times the best, rounded to four decimals', () => {
  const cases = [[130, 100, false], [131, 100, true], [130.005, 100, false], [130.006, 100, true], [500, 0, false],
    [26001, 20000, false], [26002, 20000, true]];
  for (const [time, best, slow] of cases) assert.equal(L.isSlowLeg(time, best), slow, `${time}/${best}`);
});

test('a class decodes into cumulative times, places, slow legs and losses', () => {
  const cls = L.decodeClass(RAW, 0);
  const [berg, kask, tamm, ots, lind] = cls.runners;
  assert.deepEqual(berg.cum, [300, 600, 900]);
  assert.deepEqual(ots.cum, [290, -1, -1]);
  assert.deepEqual(kask.legPlaces, [1, 3, 1]);
  assert.deepEqual(berg.cumPlaces, [2, 1, 1]);
  assert.equal(tamm.place, 2);
  assert.equal(kask.place, 2);
  assert.equal(ots.place, null);
  assert.deepEqual(ots.legPlaces, [null, null, null]);
  assert.deepEqual(kask.slow, [false, true, false]);
  assert.deepEqual(cls.best, [280, 300, 300]);
  assert.deepEqual(cls.ideal, [280, 580, 880]);
  assert.deepEqual(cls.leader, [280, 600, 900]);
  assert.deepEqual(kask.mistakes, [false, true, false]);
  assert.equal(kask.totalLoss, 90);
  assert.equal(tamm.totalLoss, 0);
  assert.equal(ots.statusKey, 'mp');
  assert.equal(lind.statusKey, null);
  assert.equal(lind.statusText, 'сн');
  assert.equal(cls.hasStarts, true);
});

test('sorting: ranked by result in file order for ties, the others after them', () => {
  const cls = L.decodeClass(RAW, 0);
  const names = (column, descending) => L.sortRunners(cls.runners, column, descending).map((r) => r.name);
  assert.deepEqual(names('place'), ['Berg Ola', 'Kask Mart', 'Tamm Jaan', 'Ots Kai', 'Lind Eva']);
  assert.deepEqual(names('place', true), ['Kask Mart', 'Tamm Jaan', 'Berg Ola', 'Ots Kai', 'Lind Eva']);
  assert.deepEqual(names('leg:0'), ['Kask Mart', 'Ots Kai', 'Berg Ola', 'Tamm Jaan', 'Lind Eva']);
  assert.deepEqual(names('name'), ['Berg Ola', 'Kask Mart', 'Lind Eva', 'Ots Kai', 'Tamm Jaan']);
  assert.deepEqual(names('lost', true), ['Kask Mart', 'Berg Ola', 'Tamm Jaan', 'Ots Kai', 'Lind Eva']);
});

test('finding runners and clubs, filtering classes, picking the top and a club', () => {
  const cls = L.decodeClass(RAW, 0);
  assert.equal(L.matchesRunner(cls.runners[0], 'berg'), true);
  assert.equal(L.matchesRunner(cls.runners[0], 'nord'), true);
  assert.equal(L.matchesRunner(cls.runners[1], 'nord'), false);
  assert.equal(L.matchesRunner(cls.runners[0], '  '), false);
  assert.equal(L.matchesRunner({ name: 'Ёлкин Пётр', club: '' }, 'елкин'), true);
  assert.deepEqual(L.filterClasses(['M21', 'W21', 'M35'], 'm'), [0, 2]);
  assert.deepEqual(L.filterClasses(['M21', 'W21'], ''), [0, 1]);
  assert.deepEqual(L.topRunners(cls, 2), [0, 1]);
  assert.deepEqual(L.topRunners(cls, 10), [0, 1, 2]);
  assert.deepEqual(L.clubRunners(cls, 'Tartu'), [1, 4]);
});

test('the address of a view reads back the same, and nonsense is left out', () => {
  const view = { className: 'M 21 & <b>', runners: [0, 3], mode: 'legs', view: 'losses', ref: '2', sort: 'leg:3-',
    lang: 'ru' };
  const parsed = L.parseHash(L.buildHash(view));
  assert.deepEqual(parsed, view);
  const odd = L.parseHash('#class=%E0%A4%A&runners=1,x,2&mode=evil&view=<script>&ref=javascript:1&sort=eval()');
  assert.deepEqual(odd, { className: null, runners: [1, 2], mode: 'behind', view: 'times', ref: 'ideal', lang: null,
    sort: null });
});

test('the language follows the browser unless the address asks', () => {
  assert.equal(L.pickLanguage(['ru-RU', 'en'], null), 'ru');
  assert.equal(L.pickLanguage(['de-DE', 'en-GB'], null), 'en');
  assert.equal(L.pickLanguage(['fr'], null), 'en');
  assert.equal(L.pickLanguage(['ru'], 'en'), 'en');
  assert.deepEqual(Object.keys(L.TEXTS.en).sort(), Object.keys(L.TEXTS.ru).sort());
});

test('the chart: cumulative, each leg with mistakes, behind a reference and the race by the clock', () => {
  const cls = L.decodeClass(RAW, 0);
  const ys = (mode, ref) => L.chartSeries(cls, [1], mode, ref)[0].points.map((p) => p.y);
  assert.deepEqual(ys('cumulative'), [0, 280, 700, 1000]);
  assert.deepEqual(ys('legs'), [280, 420, 300]);
  assert.deepEqual(L.chartSeries(cls, [1], 'legs')[0].points.map((p) => p.mistake), [false, true, false]);
  assert.deepEqual(ys('behind', 'ideal'), [0, 0, 120, 120]);
  assert.deepEqual(ys('behind', 'leader'), [0, 0, 100, 100]);
  assert.deepEqual(ys('behind', '0'), [0, -20, 100, 100]);
  const race = L.chartSeries(cls, [1], 'race')[0].points;
  assert.deepEqual(race.map((p) => [p.x, p.y]), [[36060, 0], [36340, 1], [36760, 2], [37060, 3]]);
  // A runner without a start is left out of the race; one with a gap skips the unknown points.
  assert.equal(L.chartSeries(cls, [2], 'race').length, 0);
  assert.deepEqual(L.chartSeries(cls, [3], 'cumulative')[0].points.map((p) => p.y), [0, 290]);
  assert.deepEqual(L.ticks(0, 600, 6), [0, 120, 240, 360, 480, 600]);
  assert.equal(L.legName(cls, 0, L.TEXTS.en), '1 (31)');
  assert.equal(L.legName(cls, 2, L.TEXTS.en), 'F');
});

test('a count of runners takes the word its number asks for', () => {
  const cases = [['en', 1, '1 runner'], ['en', 2, '2 runners'], ['en', 11, '11 runners'], ['en', 21, '21 runners'],
    ['en', 0, '0 runners'], ['ru', 1, '1 участник'], ['ru', 3, '3 участника'], ['ru', 5, '5 участников'],
    ['ru', 11, '11 участников'], ['ru', 12, '12 участников'], ['ru', 21, '21 участник'], ['ru', 104, '104 участника'], ['ru', 22, '22 участника'], ['ru', 112, '112 участников']];
  for (const [lang, n, text] of cases) assert.equal(L.runnerCount(n, lang), text, `${lang} ${n}`);
});
