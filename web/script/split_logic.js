// The page's logic without the document: decoding the event's data, places and slow legs,
// sorting, finding, the address of a view and the chart's series. Plain functions, so node
// tests them; in the page it is the global SplitLogic.
'use strict';
var SplitLogic = (function () {
  // Runner fields in the page's data (web/page/page_data.h).
  var NAME = 0, CLUB = 1, STATUS = 2, NOT_COMPETING = 3, RESULT = 4, START = 5, LEGS = 6, LOSSES = 7;
  var STATUS_KEYS = ['ok', 'mp', 'dnf', 'dsq', 'dns', 'ot', 'other'];

  var TEXTS = {
    en: {
      classes: 'Classes', filter: 'Filter classes', find: 'Find runner or club', place: 'Pl', name: 'Name',
      club: 'Club', result: 'Result', times: 'Times', losses: 'Losses', behind: 'Behind', chart: 'Chart',
      cumulative: 'Cumulative', legs: 'Each leg', race: 'Race', top10: 'Select top 10', club_pick: 'Select club',
      clear: 'Clear', reference: 'Reference', ideal: 'Best legs', leader: 'Leader', finish: 'F', start: 'S',
      runner: 'runner', runner2: 'runners', runners: 'runners', noRunners: 'No runners chosen: tick some in the table.', mistake: 'mistake',
      loss: 'loss', total: 'Lost', language: 'Русский', print: 'Print', noClass: 'No class matches.',
      ok: '', mp: 'MP', dnf: 'DNF', dsq: 'DSQ', dns: 'DNS', ot: 'OT', other: '—', nc: 'n/c', control: 'Control', controls: 'controls', km: 'km',
      time: 'Time', noStart: 'The file gives no start times.', matches: 'matches', pick: 'Chart'
    },
    ru: {
      classes: 'Группы', filter: 'Отбор групп', find: 'Найти участника или клуб', place: 'М', name: 'Фамилия, имя',
      club: 'Клуб', result: 'Результат', times: 'Время', losses: 'Потери', behind: 'Отставание', chart: 'График',
      cumulative: 'Нарастающее', legs: 'Перегоны', race: 'Ход гонки', top10: 'Первые 10', club_pick: 'Клуб',
      clear: 'Сбросить', reference: 'Относительно', ideal: 'Лучшие перегоны', leader: 'Лидер', finish: 'Ф', start: 'С',
      runner: 'участник', runner2: 'участника', runners: 'участников', noRunners: 'Никто не выбран: отметьте участников в таблице.', mistake: 'ошибка',
      loss: 'потеря', total: 'Потери', language: 'English', print: 'Печать', noClass: 'Нет таких групп.',
      ok: '', mp: 'п.п.', dnf: 'сошёл', dsq: 'дискв.', dns: 'н/с', ot: 'п.к.в.', other: '—', nc: 'в/к',
      control: 'КП', controls: 'КП', km: 'км', time: 'Время', noStart: 'В файле нет времени старта.', matches: 'найдено', pick: 'График'
    }
  };

  function pickLanguage(languages, asked) {
    if (asked === 'en' || asked === 'ru') return asked;
    for (var i = 0; i < (languages || []).length; ++i) {
      var tag = String(languages[i]).toLowerCase();
      if (tag.indexOf('ru') === 0) return 'ru';
      if (tag.indexOf('en') === 0) return 'en';
    }
    return 'en';
  }

  function pad2(n) { return n < 10 ? '0' + n : String(n); }

  // 75 → "1:15", 3725 → "1:02:05"; nothing for an unknown time.
  function formatTime(seconds) {
    if (seconds == null || seconds < 0 || !isFinite(seconds)) return '';
    seconds = Math.round(seconds);
    var h = Math.floor(seconds / 3600), m = Math.floor(seconds / 60) % 60, s = seconds % 60;
    return h > 0 ? h + ':' + pad2(m) + ':' + pad2(s) : m + ':' + pad2(s);
  }

  function formatClock(seconds) {
    if (seconds == null || seconds < 0) return '';
    seconds = Math.round(seconds) % 86400;
    return pad2(Math.floor(seconds / 3600)) + ':' + pad2(Math.floor(seconds / 60) % 60) + ':' + pad2(seconds % 60);
  }

  function formatBehind(seconds) {
    if (seconds == null || !isFinite(seconds)) return '';
    return (seconds < 0 ? '−' : '+') + formatTime(Math.abs(seconds));
  }

  // Tavrino's slow leg: the time over the best, rounded to four decimals, above 1.3000.
  function isSlowLeg(time, best) {
    if (!(best > 0) || time < 0) return false;
    if (Number.isInteger(time) && Number.isInteger(best)) return 20000 * time > 26001 * best;
    var scaled = time / best * 10000, rounded = Math.round(scaled);
    if (rounded - scaled === 0.5 && rounded % 2 !== 0) rounded -= 1;  // halves to even, as the programs round
    return rounded > 13000;
  }

  // 1 + the number of values strictly less; null for a value that takes no place.
  function rankPlaces(values) {
    var present = [];
    for (var i = 0; i < values.length; ++i) if (values[i] != null && values[i] >= 0) present.push(values[i]);
    present.sort(function (a, b) { return a - b; });
    return values.map(function (v) {
      if (v == null || v < 0) return null;
      var lo = 0, hi = present.length;
      while (lo < hi) { var mid = (lo + hi) >> 1; if (present[mid] < v) lo = mid + 1; else hi = mid; }
      return lo + 1;
    });
  }

  function statusKey(status) {
    if (typeof status === 'number') return STATUS_KEYS[status] || 'other';
    return status ? null : 'ok';
  }

  // One class of the data as the page shows it: every runner with cumulative times, places
  // of each leg and each cumulative time, slow legs and losses.
  function decodeClass(raw, index) {
    var controls = raw[1], legCount = controls + 1;
    var runners = raw[4].map(function (r, i) {
      var legs = r[LEGS].slice(0, legCount);
      while (legs.length < legCount) legs.push(-1);
      var cum = [], sum = 0;
      for (var l = 0; l < legCount; ++l) {
        if (legs[l] >= 0 && sum >= 0) sum += legs[l]; else sum = -1;
        cum.push(sum);
      }
      var losses = (r[LOSSES] || []).map(function (v) { return v == null ? null : Math.abs(v); });
      var mistakes = (r[LOSSES] || []).map(function (v) { return v != null && v < 0; });
      var total = 0;
      for (var k = 0; k < losses.length; ++k) if (mistakes[k]) total += losses[k];
      var key = statusKey(r[STATUS]);
      return {
        index: i, name: r[NAME], club: r[CLUB], status: r[STATUS], statusKey: key,
        statusText: typeof r[STATUS] === 'string' ? r[STATUS] : '', notCompeting: r[NOT_COMPETING] === 1,
        result: r[RESULT], start: r[START], legs: legs, cum: cum, losses: losses, mistakes: mistakes,
        totalLoss: total, ranked: r[RESULT] >= 0, legPlaces: [], cumPlaces: [], slow: [], place: null
      };
    });
    var ranked = runners.filter(function (r) { return r.ranked; });
    var best = [], ideal = [], leader = [], idealSum = 0;
    for (var l = 0; l < legCount; ++l) {
      var legs = ranked.map(function (r) { return r.legs[l]; });
      var cums = ranked.map(function (r) { return r.cum[l]; });
      var lp = rankPlaces(legs), cp = rankPlaces(cums);
      var b = -1, c = -1;
      legs.forEach(function (v) { if (v >= 0 && (b < 0 || v < b)) b = v; });
      cums.forEach(function (v) { if (v >= 0 && (c < 0 || v < c)) c = v; });
      best.push(b);
      leader.push(c);
      idealSum = b >= 0 && idealSum >= 0 ? idealSum + b : -1;
      ideal.push(idealSum);
      ranked.forEach(function (r, k) {
        r.legPlaces[l] = lp[k];
        r.cumPlaces[l] = cp[k];
        r.slow[l] = r.legs[l] >= 0 && isSlowLeg(r.legs[l], b);
      });
    }
    var places = rankPlaces(ranked.map(function (r) { return r.result; }));
    ranked.forEach(function (r, k) { r.place = places[k]; });
    runners.forEach(function (r) {
      if (!r.ranked) for (var l = 0; l < legCount; ++l) { r.legPlaces[l] = null; r.cumPlaces[l] = null; r.slow[l] = false; }
    });
    return {
      index: index, name: raw[0], controls: controls, length: raw[2], codes: raw[3], runners: runners,
      best: best, ideal: ideal, leader: leader, hasStarts: runners.some(function (r) { return r.start >= 0; })
    };
  }

  // The order of the table by a column: 'place' (the default: ranked by result, the others
  // after them in file order), 'name', 'club', 'leg:N', 'cum:N', 'loss:N', 'lost'.
  function sortKey(runner, column) {
    if (column === 'name') return runner.name.toLowerCase();
    if (column === 'club') return runner.club.toLowerCase();
    if (column === 'lost') return runner.ranked || runner.totalLoss > 0 ? runner.totalLoss : null;
    var parts = column.split(':'), n = Number(parts[1]);
    var v;
    if (parts[0] === 'leg') v = runner.legs[n];
    else if (parts[0] === 'cum') v = runner.cum[n];
    else if (parts[0] === 'loss') v = runner.losses[n];
    else v = runner.ranked ? runner.result : -1;
    return v == null || v < 0 ? null : v;
  }

  // One collator for every sort: String.localeCompare builds one per call, which takes
  // seconds for a class of thousands.
  var collator = typeof Intl === 'object' ? new Intl.Collator() : null;
  function compareText(a, b) { return collator ? collator.compare(a, b) : (a < b ? -1 : a > b ? 1 : 0); }

  function sortRunners(runners, column, descending) {
    column = column || 'place';
    var keyed = runners.map(function (r) { return { r: r, key: sortKey(r, column) }; });
    keyed.sort(function (a, b) {
      var ka = a.key, kb = b.key;
      if (ka === null || kb === null) {
        if (ka !== kb) return ka === null ? 1 : -1;
        return a.r.index - b.r.index;
      }
      var order = typeof ka === 'string' ? compareText(ka, kb) : ka - kb;
      if (descending) order = -order;
      return order || a.r.index - b.r.index;
    });
    return keyed.map(function (k) { return k.r; });
  }

  function fold(text) { return String(text).toLocaleLowerCase().replace(/ё/g, 'е'); }

  function matchesRunner(runner, query) {
    var q = fold(query).trim();
    if (!q) return false;
    return fold(runner.name).indexOf(q) >= 0 || fold(runner.club).indexOf(q) >= 0;
  }

  function filterClasses(names, query) {
    var q = fold(query || '').trim(), out = [];
    names.forEach(function (name, i) { if (!q || fold(name).indexOf(q) >= 0) out.push(i); });
    return out;
  }

  function topRunners(cls, count) {
    return sortRunners(cls.runners, 'place').filter(function (r) { return r.ranked; }).slice(0, count)
      .map(function (r) { return r.index; });
  }

  function clubRunners(cls, club) {
    return cls.runners.filter(function (r) { return club && r.club === club; }).map(function (r) { return r.index; });
  }

  var MODES = ['cumulative', 'legs', 'behind', 'race'];
  var VIEWS = ['times', 'losses', 'behind'];

  // "#class=M21&runners=0,3&mode=behind" into a view; anything unknown is left out.
  function parseHash(hash) {
    var view = { className: null, runners: [], mode: 'behind', view: 'times', ref: 'ideal', lang: null, sort: null };
    String(hash || '').replace(/^#/, '').split('&').forEach(function (pair) {
      var at = pair.indexOf('=');
      if (at < 0) return;
      var key = pair.slice(0, at), value;
      try { value = decodeURIComponent(pair.slice(at + 1).replace(/\+/g, ' ')); } catch (e) { return; }
      if (key === 'class') view.className = value;
      else if (key === 'runners') {
        view.runners = value.split(',').filter(function (v) { return /^\d+$/.test(v); }).map(Number);
      } else if (key === 'mode' && MODES.indexOf(value) >= 0) view.mode = value;
      else if (key === 'view' && VIEWS.indexOf(value) >= 0) view.view = value;
      else if (key === 'ref' && (value === 'ideal' || value === 'leader' || /^\d+$/.test(value))) view.ref = value;
      else if (key === 'lang' && (value === 'en' || value === 'ru')) view.lang = value;
      else if (key === 'sort' && /^(place|result|name|club|lost|(leg|cum|loss):\d+)(-)?$/.test(value)) view.sort = value;
    });
    return view;
  }

  function buildHash(view) {
    var parts = [];
    if (view.className != null) parts.push('class=' + encodeURIComponent(view.className));
    if (view.runners && view.runners.length) parts.push('runners=' + view.runners.join(','));
    parts.push('mode=' + view.mode);
    if (view.view && view.view !== 'times') parts.push('view=' + view.view);
    if (view.ref && view.ref !== 'ideal') parts.push('ref=' + view.ref);
    if (view.sort) parts.push('sort=' + encodeURIComponent(view.sort));
    if (view.lang) parts.push('lang=' + view.lang);
    return '#' + parts.join('&');
  }

  function referenceTimes(cls, ref) {
    if (ref === 'leader') return cls.leader;
    if (/^\d+$/.test(String(ref)) && cls.runners[Number(ref)]) return cls.runners[Number(ref)].cum;
    return cls.ideal;
  }

  // The chart's lines: one series per chosen runner, each point {x, y, leg} (leg 0-based;
  // x is the control number, or the clock time for the race). mistake marks where the loss
  // analysis calls the leg a mistake.
  function chartSeries(cls, chosen, mode, ref) {
    var legCount = cls.controls + 1, reference = referenceTimes(cls, ref), out = [];
    chosen.forEach(function (index) {
      var r = cls.runners[index];
      if (!r) return;
      var points = [];
      if (mode !== 'legs' && mode !== 'race') points.push({ x: 0, y: 0, leg: -1, mistake: false });
      if (mode === 'race') {
        if (r.start < 0) return;
        points.push({ x: r.start, y: 0, leg: -1, mistake: false });
      }
      for (var l = 0; l < legCount; ++l) {
        var y = null, x = l + 1;
        if (mode === 'cumulative') y = r.cum[l] >= 0 ? r.cum[l] : null;
        else if (mode === 'legs') y = r.legs[l] >= 0 ? r.legs[l] : null;
        else if (mode === 'behind') y = r.cum[l] >= 0 && reference[l] >= 0 ? r.cum[l] - reference[l] : null;
        else if (mode === 'race') { if (r.cum[l] >= 0) { x = r.start + r.cum[l]; y = l + 1; } }
        if (y != null) points.push({ x: x, y: y, leg: l, mistake: !!r.mistakes[l] });
      }
      out.push({ runner: index, points: points });
    });
    return out;
  }

  // Round steps for an axis from lo to hi, about count of them.
  function ticks(lo, hi, count) {
    if (!(hi > lo)) hi = lo + 1;
    var raw = (hi - lo) / Math.max(1, count), steps = [1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800, 3600, 7200];
    var step = steps[steps.length - 1];
    for (var i = 0; i < steps.length; ++i) if (steps[i] >= raw) { step = steps[i]; break; }
    var out = [];
    for (var v = Math.ceil(lo / step) * step; v <= hi + 1e-9; v += step) out.push(v);
    return out;
  }

  function legName(cls, leg, texts) {
    if (leg === cls.controls) return texts.finish;
    var code = cls.codes && cls.codes[leg];
    return String(leg + 1) + (code ? ' (' + code + ')' : '');
  }

  // "1 runner", "21 runners"; "1 участник", "3 участника", "11 участников", "21 участник".
  function runnerCount(n, lang) {
    var texts = TEXTS[lang], ten = n % 10, hundred = n % 100;
    if (lang !== 'ru') return n + ' ' + (n === 1 ? texts.runner : texts.runners);
    if (ten === 1 && hundred !== 11) return n + ' ' + texts.runner;
    if (ten >= 2 && ten <= 4 && (hundred < 12 || hundred > 14)) return n + ' ' + texts.runner2;
    return n + ' ' + texts.runners;
  }

  return {
    TEXTS: TEXTS, runnerCount: runnerCount, MODES: MODES, VIEWS: VIEWS, pickLanguage: pickLanguage, formatTime: formatTime,
    formatClock: formatClock, formatBehind: formatBehind, isSlowLeg: isSlowLeg, rankPlaces: rankPlaces,
    decodeClass: decodeClass, sortRunners: sortRunners, matchesRunner: matchesRunner, filterClasses: filterClasses,
    topRunners: topRunners, clubRunners: clubRunners, parseHash: parseHash, buildHash: buildHash,
    referenceTimes: referenceTimes, chartSeries: chartSeries, ticks: ticks, legName: legName
  };
})();
if (typeof module === 'object' && module.exports) module.exports = SplitLogic;
