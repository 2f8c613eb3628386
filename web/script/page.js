// The page: reads the event's data from its JSON block and builds the class list, the split
// table and the chart. Every text of the file goes in through textContent or an attribute's
// value, never as markup.
(function () {
  var L = SplitLogic;
  var SVG = 'http://www.w3.org/2000/svg';
  var COLOURS = ['#1f5fbf', '#d62728', '#2ca02c', '#9467bd', '#ff7f0e', '#17becf', '#8c564b', '#e377c2',
    '#7f7f7f', '#bcbd22'];
  var data = JSON.parse(document.getElementById('event-data').textContent);
  var decoded = [];
  var state = { classIndex: -1, chosen: [], mode: 'behind', view: 'times', ref: 'ideal', sort: 'place',
    descending: false, lang: 'en', query: '', classQuery: '' };
  var firstDrawn = false;
  var FIRST_ROWS = 200, tableToken = 0;

  function t(key) { return L.TEXTS[state.lang][key]; }

  function el(tag, attrs, text) {
    var node = document.createElement(tag);
    if (attrs) for (var k in attrs) if (attrs[k] != null) node.setAttribute(k, attrs[k]);
    if (text != null) node.textContent = text;
    return node;
  }

  function svg(tag, attrs, text) {
    var node = document.createElementNS(SVG, tag);
    if (attrs) for (var k in attrs) node.setAttribute(k, attrs[k]);
    if (text != null) node.textContent = text;
    return node;
  }

  function classAt(i) {
    if (!decoded[i]) decoded[i] = L.decodeClass(data.classes[i], i);
    return decoded[i];
  }

  function current() { return state.classIndex >= 0 ? classAt(state.classIndex) : null; }

  function writeAddress() {
    var cls = current();
    var hash = L.buildHash({ className: cls ? cls.name : null, runners: state.chosen, mode: state.mode,
      view: state.view, ref: state.ref, sort: state.sort === 'place' && !state.descending ? null :
        state.sort + (state.descending ? '-' : ''), lang: state.lang });
    if (location.hash !== hash) history.replaceState(null, '', hash);
  }

  function readAddress() {
    var view = L.parseHash(location.hash);
    state.lang = L.pickLanguage(navigator.languages || [navigator.language], view.lang);
    state.mode = view.mode;
    state.view = view.view;
    state.ref = view.ref;
    if (view.sort) {
      state.descending = /-$/.test(view.sort);
      state.sort = view.sort.replace(/-$/, '');
    }
    var index = 0;
    if (view.className != null) {
      var found = data.classes.findIndex(function (c) { return c[0] === view.className; });
      if (found >= 0) index = found;
    }
    state.classIndex = data.classes.length ? index : -1;
    var cls = current();
    state.chosen = cls ? view.runners.filter(function (r) { return r < cls.runners.length; }) : [];
  }

  // The header: the title, the language switch and printing.
  function drawHeader() {
    document.documentElement.lang = state.lang;
    document.getElementById('event-title').textContent = data.title || '';
    var tools = document.getElementById('tools');
    tools.replaceChildren();
    var language = el('button', { id: 'language', type: 'button' }, t('language'));
    language.addEventListener('click', function () {
      state.lang = state.lang === 'en' ? 'ru' : 'en';
      drawAll();
    });
    var print = el('button', { id: 'print', type: 'button' }, t('print'));
    print.addEventListener('click', function () { window.print(); });
    tools.append(language, print);
    if (data.notes && data.notes.length) {
      var which = state.lang === 'ru' ? 1 : 0;
      var notes = el('details', { id: 'notes' });
      notes.append(el('summary', null, data.notesCount[which]));
      var list = el('ul');
      data.notes.forEach(function (note) { list.append(el('li', null, note[which])); });
      notes.append(list);
      tools.prepend(notes);
    }
  }

  function drawClassList() {
    var list = document.getElementById('class-list');
    list.replaceChildren();
    var shown = L.filterClasses(data.classes.map(function (c) { return c[0]; }), state.classQuery);
    if (!shown.length) list.append(el('li', { class: 'muted' }, t('noClass')));
    shown.forEach(function (i) {
      var item = el('li', { role: 'option', tabindex: i === state.classIndex ? '0' : '-1', 'data-class': String(i),
        'aria-selected': i === state.classIndex ? 'true' : 'false' }, data.classes[i][0]);
      item.append(' ', el('span', { class: 'class-count' }, '(' + data.classes[i][4].length + ')'));
      list.append(item);
    });
  }

  function chooseClass(i, focus) {
    if (i === state.classIndex) return;
    performance.mark('class-switch-start');
    state.classIndex = i;
    state.chosen = [];
    state.query = '';
    state.sort = 'place';
    state.descending = false;
    if (state.ref !== 'leader') state.ref = 'ideal';
    drawClassList();
    drawClass();
    performance.measure('class-switch', 'class-switch-start');
    if (focus) {
      var item = document.querySelector('#class-list li[data-class="' + i + '"]');
      if (item) item.focus();
    }
  }

  function drawSide() {
    var side = el('nav', { id: 'classes', 'aria-label': t('classes') });
    side.append(el('h2', { class: 'muted' }, t('classes')));
    var filter = el('input', { id: 'class-filter', type: 'search', placeholder: t('filter'), 'aria-label': t('filter') });
    filter.value = state.classQuery;
    filter.addEventListener('input', function () { state.classQuery = filter.value; drawClassList(); });
    var list = el('ul', { id: 'class-list', role: 'listbox', 'aria-label': t('classes') });
    list.addEventListener('click', function (e) {
      var item = e.target.closest('li[data-class]');
      if (item) chooseClass(Number(item.getAttribute('data-class')), true);
    });
    list.addEventListener('keydown', function (e) {
      var items = Array.prototype.slice.call(list.querySelectorAll('li[data-class]'));
      var at = items.indexOf(document.activeElement);
      var steps = { ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: items.length - 1, PageDown: at + 10,
        PageUp: at - 10 };
      if (e.key in steps) {
        e.preventDefault();
        var next = items[Math.max(0, Math.min(items.length - 1, steps[e.key]))];
        if (next) chooseClass(Number(next.getAttribute('data-class')), true);
      }
    });
    side.append(filter, list);
    return side;
  }

  function button(id, text, pressed, onClick) {
    var b = el('button', { id: id, type: 'button', 'aria-pressed': pressed == null ? null : String(pressed) }, text);
    b.addEventListener('click', onClick);
    return b;
  }

  function statusText(r) {
    var words = r.statusKey ? t(r.statusKey) : r.statusText;
    if (r.notCompeting) words = words ? words + ' ' + t('nc') : t('nc');
    return words;
  }

  function timeCell(cls, r, l) {
    var td = el('td', { class: 'time', 'data-leg': String(l) });
    var leg = r.legs[l], cum = r.cum[l];
    var classes = ['time'];
    if (state.view === 'times') {
      var lp = r.legPlaces[l], cp = r.cumPlaces[l];
      td.append(el('span', { class: 'leg' }, L.formatTime(leg) + (lp ? ' (' + lp + ')' : '')));
      td.append(el('span', { class: cp === 1 ? 'cum first' : cp === 2 || cp === 3 ? 'cum podium' : 'cum' },
        L.formatTime(cum) + (cp ? ' (' + cp + ')' : '')));
      if (r.slow[l]) classes.push('slow');
      if (lp === 1) classes.push('first'); else if (lp === 2 || lp === 3) classes.push('podium');
    } else if (state.view === 'losses') {
      var loss = r.losses[l];
      td.append(el('span', { class: 'leg' }, loss == null ? '' : (loss > 0 ? '+' + L.formatTime(loss) : '0:00')));
      if (r.mistakes[l]) { classes.push('mistake'); td.title = t('mistake'); }
    } else {
      var ref = L.referenceTimes(cls, state.ref)[l];
      td.append(el('span', { class: 'leg' }, cum >= 0 && ref >= 0 ? L.formatBehind(cum - ref) : ''));
      if (cum >= 0 && cum === cls.leader[l]) classes.push('first');
    }
    td.className = classes.join(' ');
    return td;
  }

  function sortHeader(text, column) {
    var th = el('th', { scope: 'col', tabindex: '0', 'data-sort': column,
      'aria-sort': state.sort === column ? (state.descending ? 'descending' : 'ascending') : null }, text);
    return th;
  }

  function drawTable(cls, holder) {
    var table = el('table', { class: 'splits', id: 'splits' });
    var head = el('tr');
    var clubs = cls.runners.some(function (r) { return r.club; });
    head.append(el('th', { class: 'pick', scope: 'col' }, t('pick')), sortHeader(t('place'), 'place'),
      sortHeader(t('name'), 'name'));
    if (clubs) head.append(sortHeader(t('club'), 'club'));
    head.append(sortHeader(t('result'), 'result'));
    for (var l = 0; l <= cls.controls; ++l) {
      head.append(sortHeader(L.legName(cls, l, L.TEXTS[state.lang]),
        (state.view === 'losses' ? 'loss:' : state.view === 'behind' ? 'cum:' : 'leg:') + l));
    }
    if (state.view === 'losses') head.append(sortHeader(t('total'), 'lost'));
    var thead = el('thead');
    thead.append(head);
    table.append(thead);
    thead.addEventListener('click', function (e) { sortBy(e.target.closest('th[data-sort]')); });
    thead.addEventListener('keydown', function (e) {
      if (e.key === 'Enter' || e.key === ' ') { e.preventDefault(); sortBy(e.target.closest('th[data-sort]')); }
    });
    var body = el('tbody');
    var query = state.query;
    var rows = L.sortRunners(cls.runners, state.sort, state.descending);
    function row(r) {
      var tr = el('tr', { 'data-runner': String(r.index) });
      if (!r.ranked) tr.className = 'not-ranked';
      if (query && L.matchesRunner(r, query)) tr.className += ' hit';
      if (state.chosen.indexOf(r.index) >= 0) tr.className += ' chosen';
      var box = el('input', { type: 'checkbox', 'aria-label': r.name, 'data-runner': String(r.index) });
      box.checked = state.chosen.indexOf(r.index) >= 0;
      var pick = el('td', { class: 'pick' });
      pick.append(box);
      tr.append(pick, el('td', { class: 'place' }, r.place ? String(r.place) : ''), el('td', { class: 'name' }, r.name));
      if (clubs) tr.append(el('td', { class: 'club' }, r.club));
      tr.append(el('td', { class: r.ranked ? 'result' : 'result status' },
          r.ranked ? L.formatTime(r.result) + (r.notCompeting ? ' ' + t('nc') : '') : statusText(r)));
      for (var l = 0; l <= cls.controls; ++l) tr.append(timeCell(cls, r, l));
      if (state.view === 'losses') tr.append(el('td', { class: 'lost' }, r.totalLoss ? '+' + L.formatTime(r.totalLoss) : ''));
      return tr;
    }
    // A class of thousands is drawn in two steps: the first rows at once, so the page answers
    // at once, the rest right after in one piece (one layout). A search draws every row.
    var token = ++tableToken;
    var first = query ? rows.length : FIRST_ROWS;
    rows.slice(0, first).forEach(function (r) { body.append(row(r)); });
    if (first < rows.length) {
      setTimeout(function () {
        if (token !== tableToken) return;
        var rest = document.createDocumentFragment();
        rows.slice(first).forEach(function (r) { rest.append(row(r)); });
        body.append(rest);
      }, 0);
    }
    body.addEventListener('change', function (e) {
      var index = Number(e.target.getAttribute('data-runner'));
      if (e.target.checked) { if (state.chosen.indexOf(index) < 0) state.chosen.push(index); }
      else state.chosen = state.chosen.filter(function (v) { return v !== index; });
      var tr = e.target.closest('tr');
      if (tr) tr.classList.toggle('chosen', e.target.checked);
      drawChart();
      writeAddress();
    });
    table.append(body);
    holder.replaceChildren(table);
  }

  function sortBy(th) {
    if (!th) return;
    var column = th.getAttribute('data-sort');
    if (state.sort === column) state.descending = !state.descending;
    else { state.sort = column; state.descending = false; }
    drawTableOnly();
    writeAddress();
    var again = document.querySelector('#splits th[data-sort="' + column + '"]');
    if (again) again.focus();
  }

  function drawTableOnly() {
    var cls = current();
    if (cls) drawTable(cls, document.getElementById('table-wrap'));
  }

  function drawChart() {
    var cls = current(), holder = document.getElementById('chart'), legend = document.getElementById('legend');
    if (!holder) return;
    holder.replaceChildren();
    legend.replaceChildren();
    document.getElementById('readout').textContent = '';
    if (!state.chosen.length) { holder.append(el('p', { class: 'muted' }, t('noRunners'))); return; }
    if (state.mode === 'race' && !cls.hasStarts) { holder.append(el('p', { class: 'muted' }, t('noStart'))); return; }
    var series = L.chartSeries(cls, state.chosen, state.mode, state.ref);
    var W = 900, H = 420, left = 64, right = 16, top = 16, bottom = 36;
    var xs = [], ys = [];
    series.forEach(function (s) { s.points.forEach(function (p) { xs.push(p.x); ys.push(p.y); }); });
    var race = state.mode === 'race';
    var x0 = race ? Math.min.apply(null, xs) : 0, x1 = race ? Math.max.apply(null, xs) : cls.controls + 1;
    var y0 = race ? 0 : Math.min(0, Math.min.apply(null, ys)), y1 = race ? cls.controls + 1 : Math.max.apply(null, ys);
    if (!(x1 > x0)) x1 = x0 + 1;
    if (!(y1 > y0)) y1 = y0 + 1;
    var sx = function (v) { return left + (v - x0) / (x1 - x0) * (W - left - right); };
    var sy = function (v) { return race ? H - bottom - (v - y0) / (y1 - y0) * (H - top - bottom)
      : top + (v - y0) / (y1 - y0) * (H - top - bottom); };
    var chart = svg('svg', { id: 'chart-svg', viewBox: '0 0 ' + W + ' ' + H, width: String(W), height: String(H),
      role: 'img', 'aria-label': t(state.mode) });
    var grid = svg('g', { class: 'grid', stroke: '#ddd', 'font-size': '11', fill: '#555' });
    var timeTicks = L.ticks(race ? x0 : y0, race ? x1 : y1, 8);
    timeTicks.forEach(function (v) {
      if (race) {
        grid.append(svg('line', { x1: sx(v), x2: sx(v), y1: top, y2: H - bottom }));
        grid.append(svg('text', { x: sx(v), y: H - bottom + 14, 'text-anchor': 'middle', stroke: 'none' }, L.formatClock(v)));
      } else {
        grid.append(svg('line', { x1: left, x2: W - right, y1: sy(v), y2: sy(v) }));
        grid.append(svg('text', { x: left - 4, y: sy(v) + 4, 'text-anchor': 'end', stroke: 'none' },
          state.mode === 'behind' ? L.formatBehind(v) : L.formatTime(v)));
      }
    });
    for (var c = 1; c <= cls.controls + 1; ++c) {
      var label = c === cls.controls + 1 ? t('finish') : String(c);
      if (race) {
        grid.append(svg('line', { x1: left, x2: W - right, y1: sy(c), y2: sy(c) }));
        grid.append(svg('text', { x: left - 4, y: sy(c) + 4, 'text-anchor': 'end', stroke: 'none' }, label));
      } else {
        grid.append(svg('line', { x1: sx(c), x2: sx(c), y1: top, y2: H - bottom }));
        grid.append(svg('text', { x: sx(c), y: H - bottom + 14, 'text-anchor': 'middle', stroke: 'none' }, label));
      }
    }
    chart.append(grid);
    var points = [];
    series.forEach(function (s, k) {
      var colour = COLOURS[k % COLOURS.length], r = cls.runners[s.runner];
      var path = s.points.map(function (p) { return sx(p.x).toFixed(1) + ',' + sy(p.y).toFixed(1); }).join(' ');
      var line = svg('polyline', { class: 'runner-line', 'data-runner': String(s.runner), points: path, fill: 'none',
        stroke: colour, 'stroke-width': '2' });
      line.append(svg('title', null, r.name));
      chart.append(line);
      s.points.forEach(function (p) {
        points.push({ px: sx(p.x), py: sy(p.y), p: p, r: r });
        if (p.mistake && state.mode === 'legs') {
          chart.append(svg('circle', { class: 'mistake-mark', cx: sx(p.x), cy: sy(p.y), r: '6', fill: 'none',
            stroke: '#d00', 'stroke-width': '2', 'data-runner': String(s.runner) }));
        }
      });
      var entry = el('span', { 'data-runner': String(s.runner) }, r.name);
      entry.style.setProperty('--swatch', colour);
      legend.append(entry);
    });
    var marker = svg('circle', { id: 'pointer-mark', r: '5', fill: '#000', 'fill-opacity': '0.6', visibility: 'hidden' });
    chart.append(marker);
    chart.addEventListener('pointerleave', function () { marker.setAttribute('visibility', 'hidden'); });
    chart.addEventListener('pointermove', function (e) {
      var box = chart.getBoundingClientRect(), mx = (e.clientX - box.left) * W / box.width,
        my = (e.clientY - box.top) * H / box.height, bestPoint = null, bestDistance = Infinity;
      points.forEach(function (q) {
        var d = (q.px - mx) * (q.px - mx) + (q.py - my) * (q.py - my);
        if (d < bestDistance) { bestDistance = d; bestPoint = q; }
      });
      document.getElementById('readout').textContent = bestPoint ? readoutText(cls, bestPoint) : '';
      if (bestPoint) {
        marker.setAttribute('cx', bestPoint.px);
        marker.setAttribute('cy', bestPoint.py);
        marker.setAttribute('visibility', 'visible');
      }
    });
    holder.append(chart);
  }

  function readoutText(cls, q) {
    var p = q.p, control = p.leg < 0 ? t('start') : L.legName(cls, p.leg, L.TEXTS[state.lang]);
    var value = state.mode === 'behind' ? L.formatBehind(p.y) : state.mode === 'race' ? L.formatClock(p.x) :
      L.formatTime(p.y);
    var text = t('control') + ' ' + control + ' · ' + q.r.name + ' · ' + value;
    if (p.mistake) text += ' · ' + t('mistake') + ' (' + t('loss') + ' ' + L.formatTime(q.r.losses[p.leg]) + ')';
    return text;
  }

  function drawClass() {
    var cls = current(), main = document.getElementById('content');
    main.replaceChildren();
    if (!cls) return;
    var heading = el('h2', { id: 'class-name' }, cls.name);
    heading.append(' ', el('span', { class: 'muted' }, L.runnerCount(cls.runners.length, state.lang) +
      (cls.length > 0 ? ', ' + (cls.length / 1000).toFixed(1) + ' ' + t('km') : '') + ', ' + cls.controls + ' ' + t('controls')));
    var views = el('div', { class: 'bar', role: 'group', 'aria-label': t('times') });
    L.VIEWS.forEach(function (v) {
      views.append(button('view-' + v, t(v), state.view === v, function () {
        state.view = v; drawClass(); writeAddress();
      }));
    });
    var find = el('input', { id: 'find', type: 'search', placeholder: t('find'), 'aria-label': t('find') });
    find.value = state.query;
    var count = el('span', { id: 'find-count', class: 'muted' });
    find.addEventListener('keydown', function (e) {
      if (e.key === 'Escape' && find.value) {
        e.preventDefault();
        find.value = '';
        find.dispatchEvent(new Event('input'));
      }
    });
    find.addEventListener('input', function () {
      state.query = find.value;
      drawTableOnly();
      var hit = document.querySelector('#splits tr.hit');
      count.textContent = state.query ? cls.runners.filter(function (r) { return L.matchesRunner(r, state.query); })
        .length + ' ' + t('matches') : '';
      if (hit) hit.scrollIntoView({ block: 'nearest' });
    });
    views.append(find, count);
    var picks = el('div', { class: 'bar pick' });
    picks.append(button('top10', t('top10'), null, function () {
      state.chosen = L.topRunners(cls, 10); drawTableOnly(); drawChart(); writeAddress();
    }));
    var clubs = el('select', { id: 'club-pick', 'aria-label': t('club_pick') });
    clubs.append(el('option', { value: '' }, t('club_pick') + '…'));
    Array.from(new Set(cls.runners.map(function (r) { return r.club; }).filter(Boolean))).sort()
      .forEach(function (club) { clubs.append(el('option', { value: club }, club)); });
    clubs.addEventListener('change', function () {
      if (!clubs.value) return;
      state.chosen = L.clubRunners(cls, clubs.value); drawTableOnly(); drawChart(); writeAddress();
    });
    picks.append(clubs, button('clear', t('clear'), null, function () {
      state.chosen = []; drawTableOnly(); drawChart(); writeAddress();
    }));
    var wrap = el('div', { class: 'table-wrap', id: 'table-wrap' });
    var chartWrap = el('section', { id: 'chart-wrap', 'aria-label': t('chart') });
    var modes = el('div', { class: 'bar', role: 'group', 'aria-label': t('chart') });
    L.MODES.forEach(function (m) {
      modes.append(button('mode-' + m, t(m), state.mode === m, function () {
        state.mode = m; drawModes(modes); drawChart(); writeAddress();
      }));
    });
    var ref = el('select', { id: 'reference', 'aria-label': t('reference') });
    ref.append(el('option', { value: 'ideal' }, t('reference') + ': ' + t('ideal')),
      el('option', { value: 'leader' }, t('reference') + ': ' + t('leader')));
    L.sortRunners(cls.runners, 'place').forEach(function (r) {
      if (r.ranked) ref.append(el('option', { value: String(r.index) }, t('reference') + ': ' + r.name));
    });
    ref.value = state.ref;
    if (ref.value !== state.ref) { state.ref = 'ideal'; ref.value = 'ideal'; }
    ref.addEventListener('change', function () {
      state.ref = ref.value; drawChart(); if (state.view === 'behind') drawTableOnly(); writeAddress();
    });
    modes.append(ref);
    chartWrap.append(el('h3', null, t('chart')), modes, el('div', { id: 'legend' }), el('div', { id: 'chart' }),
      el('div', { id: 'readout', 'aria-live': 'polite' }));
    main.append(heading, views, picks, wrap, chartWrap);
    drawTable(cls, wrap);
    drawChart();
    writeAddress();
    performance.mark(firstDrawn ? 'class-drawn' : 'first-class-drawn');
    firstDrawn = true;
  }

  function drawModes(modes) {
    modes.querySelectorAll('button').forEach(function (b) {
      b.setAttribute('aria-pressed', String(b.id === 'mode-' + state.mode));
    });
  }

  function drawAll() {
    drawHeader();
    var app = document.getElementById('app');
    app.replaceChildren(drawSide(), el('section', { id: 'content', 'aria-live': 'polite' }));
    drawClassList();
    drawClass();
  }

  readAddress();
  drawAll();
  window.addEventListener('hashchange', function () {
    var before = state.classIndex;
    readAddress();
    if (before !== state.classIndex) drawClassList();
    drawHeader();
    drawClass();
  });
  document.addEventListener('keydown', function (e) {
    if (e.key === '/' && document.activeElement.tagName !== 'INPUT') {
      e.preventDefault();
      document.getElementById('find').focus();
    }
  });
})();
