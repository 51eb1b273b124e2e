'use strict';
// The workbench page: builds a relay.ini from the form, runs the engine
// through the workbench service and shows its answer.

const FIXED_LISTS = {
  modes: [['A', 'Annual'], ['S', 'Semi-Annual'], ['Q', 'Quarterly'], ['M', 'Monthly']],
  payOptions: [['Pay Lifetime'], ['10-Pay'], ['Pay-to-65']],
  survivorship: [['None'], ['Survivorship 10-Year'], ['Enhanced Survivorship 7-Year']],
  rop: [['None'], ['After 10 Years'], ['Graded'], ['After 4 Years']],
  yesNo: [['N', 'No'], ['Y', 'Yes']],
};
const MAIN_COMMANDS = ['CALCLTC', 'Illustration'];

let catalog = { states: [] };
let lastRun = null;
let lastCommand = 'CALCLTC';

const $ = (id) => document.getElementById(id);
const el = (tag, props = {}, ...children) => {
  const node = Object.assign(document.createElement(tag), props);
  for (const child of children) node.append(child);
  return node;
};

function fillSelect(select, choices, keep) {
  const previous = keep ? select.value : null;
  select.replaceChildren(...choices.map(([value, label]) => el('option', { value, textContent: label ?? value })));
  if (previous !== null && choices.some(([value]) => value === previous)) select.value = previous;
}

function controls() { return [...document.querySelectorAll('#case-form [data-key]')]; }
function controlFor(key) {
  const wanted = key.toLowerCase();
  return controls().find((c) => c.dataset.key.toLowerCase() === wanted) ?? null;
}

function currentState() { return catalog.states.find((s) => s.name === $('f-state').value) ?? null; }
function currentPlan() { return currentState()?.plans.find((p) => p.product === $('f-plan').value) ?? null; }

function planChanged() {
  const plan = currentPlan();
  for (const select of document.querySelectorAll('select[data-list]')) {
    const list = plan ? plan[select.dataset.list] : [];
    fillSelect(select, list.map((c) => [c.value, c.label]), true);
  }
  const monthly = plan?.monthlyMaximum ?? false;
  const step = monthly ? 100 : 5;
  for (const [input, label, key, text] of [
    [$('f-benmax'), $('l-benmax'), monthly ? 'LTC.BenefitMaxMonthly' : 'LTC.BenefitMax', 'benefit maximum'],
    [$('f-benmax2'), $('l-benmax2'), monthly ? 'FCOL.LTCBenMax2Monthly' : 'FCOL.LTCBenMax2', 'benefit maximum'],
  ]) {
    input.dataset.key = key;
    input.step = step;
    label.textContent = (monthly ? 'Monthly ' : 'Daily ') + text;
  }
  $('h-benmax').textContent = plan && plan.benefitMaxHigh > 0
    ? `$${plan.benefitMaxLow} to $${plan.benefitMaxHigh}, in steps of $${step}` : '';
}

function stateChanged() {
  const state = currentState();
  fillSelect($('f-plan'), (state?.plans ?? []).map((p) => [p.product]), true);
  planChanged();
}

function partnerChanged() {
  $('case-form').classList.toggle('partner-off', $('f-partner').value !== 'Y');
}

async function loadCatalog() {
  const agent = encodeURIComponent($('f-agent').value);
  const response = await fetch(`/api/catalog?agent=${agent}`);
  catalog = await response.json();
  $('catalog-status').textContent = catalog.failure
    ? catalog.failure : `${catalog.states.length} states from the shipped plan database`;
  fillSelect($('f-state'), catalog.states.map((s) => [s.name, `${s.name} (${s.code})`]), true);
  stateChanged();
}

// The case as INI text: every form field, then the other keys as typed.
function caseText() {
  const lines = ['[Identifiers]'];
  for (const control of controls()) lines.push(`${control.dataset.key}=${control.value.replace(/[\r\n]+/g, ' ')}`);
  lines.push($('f-extra').value);
  return lines.join('\n');
}

function parseIni(text) {
  const entries = [];
  let section = 'Identifiers';
  for (const raw of text.split(/\r?\n/)) {
    const line = raw.trim();
    if (!line || line.startsWith(';')) continue;
    if (line.startsWith('[') && line.endsWith(']')) { section = line.slice(1, -1).trim(); continue; }
    const eq = line.indexOf('=');
    if (eq > 0) entries.push({ section, key: line.slice(0, eq).trim(), value: line.slice(eq + 1).trim() });
  }
  return entries;
}

function setControl(control, value) {
  if (control.tagName === 'SELECT' && ![...control.options].some((o) => o.value === value)) {
    control.append(el('option', { value, textContent: value }));
  }
  control.value = value;
}

// Puts a whole relay.ini on the form: known keys into their fields, the rest
// into the other keys.
function applyCase(text) {
  const entries = parseIni(text);
  const find = (key) => entries.find((e) => e.section === 'Identifiers' && e.key.toLowerCase() === key.toLowerCase());
  const agent = find('LTC.AgentCode');
  if (agent) $('f-agent').value = agent.value;
  const state = find('LTC.ProductState');
  if (state) {
    const match = catalog.states.find((s) => s.name.toLowerCase() === state.value.toLowerCase()
      || s.code.toLowerCase() === state.value.toLowerCase());
    setControl($('f-state'), match ? match.name : state.value);
    stateChanged();
  }
  const plan = find('LTC.Product');
  if (plan) { setControl($('f-plan'), plan.value); planChanged(); }
  // Both kinds of benefit maximum land in the one field.
  for (const [input, keys] of [[$('f-benmax'), ['LTC.BenefitMax', 'LTC.BenefitMaxMonthly']],
    [$('f-benmax2'), ['FCOL.LTCBenMax2', 'FCOL.LTCBenMax2Monthly']]]) {
    const found = keys.map(find).find(Boolean);
    if (found) input.value = found.value;
  }
  const extra = [];
  let extraSection = 'Identifiers';
  const benefitKeys = ['ltc.benefitmax', 'ltc.benefitmaxmonthly', 'fcol.ltcbenmax2', 'fcol.ltcbenmax2monthly'];
  for (const entry of entries) {
    const control = entry.section === 'Identifiers' ? controlFor(entry.key) : null;
    if (benefitKeys.includes(entry.key.toLowerCase()) && entry.section === 'Identifiers') continue;
    if (control) {
      if (!['LTC.ProductState', 'LTC.Product', 'LTC.AgentCode'].includes(control.dataset.key)) setControl(control, entry.value);
      continue;
    }
    if (entry.section !== extraSection) { extra.push(`[${entry.section}]`); extraSection = entry.section; }
    extra.push(`${entry.key}=${entry.value}`);
  }
  $('f-extra').value = extra.join('\n');
  partnerChanged();
}

function clearFlags() {
  for (const field of document.querySelectorAll('.field.flagged')) field.classList.remove('flagged', 'warning');
  for (const note of document.querySelectorAll('.field-message')) note.remove();
}

// A message that names a field is shown beside that field.
function flagField(message) {
  const control = message.key ? controlFor(message.key) : null;
  if (!control) return false;
  const field = control.closest('.field');
  const warning = message.type !== 'Error';
  field.classList.add('flagged');
  if (warning) field.classList.add('warning');
  field.append(el('div', { className: 'field-message' + (warning ? ' warning' : ''), textContent: message.text }));
  return true;
}

function tableRows(tbody, rows) { tbody.replaceChildren(...rows); }

function cells(values, classes = []) {
  return el('tr', {}, ...values.map((v, i) => el('td', { className: classes[i] ?? '', textContent: v })));
}

// The premium fields a headline shows, first found first.
const PREMIUM_FIELDS = [['FCOL.LTCPolicy.Premium', 'Policy premium'], ['LTC.TotalPremium', 'Total premium'],
  ['FCOL.LTCTotalPremiumA', 'Scenario A total premium']];

function showRun(run) {
  lastRun = run;
  $('answer-empty').hidden = true;
  $('answer').hidden = false;
  $('comparison').hidden = true;
  clearFlags();
  const answer = run.answer;
  $('run-facts').textContent = `${run.command}: exit status ${run.exitStatus}, engine status ${answer.status || '(none)'}, `
    + `${run.seconds.toFixed(2)} s` + (run.timedOut ? ', stopped after the time limit' : '');
  const failed = run.failure !== '' || run.exitStatus !== 0;
  $('run-failure').hidden = !failed;
  $('run-stderr').textContent = [run.failure, `Exit status: ${run.exitStatus}`, run.stderr].filter(Boolean).join('\n');

  const headline = PREMIUM_FIELDS.map(([key, label]) => [label, answer.updates.find(([k]) => k === key)])
    .find(([, update]) => update && update[1].startsWith('$'));
  $('premium-headline').replaceChildren(...(headline ? [
    `${headline[0]} `, el('span', { id: 'premium-value', textContent: headline[1][1] }),
    el('span', { className: 'muted key', textContent: ` ${headline[1][0]}` })] : []));

  tableRows($('messages').tBodies[0], answer.messages.map((m) => {
    const row = cells([m.type, m.key, m.text], ['', 'key', '']);
    row.className = `sev-${m.type}`;
    flagField(m);
    return row;
  }));
  if (!answer.messages.length) tableRows($('messages').tBodies[0], [cells(['', '', 'No messages.'])]);
  tableRows($('updates').tBodies[0], answer.updates.map(([k, v]) => {
    const row = cells([k, v], ['key', 'num']);
    row.dataset.key = k;
    return row;
  }));
  if (!answer.updates.length) tableRows($('updates').tBodies[0], [cells(['No field updates.', ''])]);

  $('sections').replaceChildren(...answer.sections.map((s) => el('div', {},
    el('h2', { textContent: `${s.name} (${s.file})` }),
    el('table', {}, el('tbody', {}, ...s.values.map(([k, v]) => cells([k, v], ['key', 'num'])))))));

  const links = run.pdfs.map((p) => el('a', { href: p.url, target: '_blank', textContent: p.name }));
  if (run.zip) links.push(el('a', { href: run.zip, textContent: 'Case folder (zip)' }));
  $('documents').replaceChildren(...(links.length ? [el('h2', { textContent: 'Files' }), ...links] : []));
  // Page pictures when the run left them, else the document itself.
  const pictures = run.pages.map((url, i) => el('img', { src: url, alt: `Page ${i + 1}`, className: 'page' }));
  const documents = run.pages.length ? [] : run.pdfs.map((p) => el('iframe', { src: p.url, title: p.name, className: 'pdf' }));
  $('pages').replaceChildren(...pictures, ...documents);
  refreshComparisonChoices();
}

// Changes go as JSON, which a page of another site cannot send here unasked.
function caseBody() {
  return JSON.stringify({ case: caseText() });
}

async function runCommand(command) {
  lastCommand = command;
  const buttons = document.querySelectorAll('button');
  buttons.forEach((b) => { b.disabled = true; });
  try {
    const response = await fetch(`/api/run?command=${encodeURIComponent(command)}`, {
      method: 'POST', headers: { 'Content-Type': 'application/json' }, body: caseBody(),
    });
    const body = await response.json();
    if (!response.ok) throw new Error(body.error ?? response.statusText);
    showRun(body);
  } catch (error) {
    $('answer-empty').hidden = false;
    $('answer-empty').textContent = `The request failed: ${error.message}`;
  } finally {
    buttons.forEach((b) => { b.disabled = false; });
  }
}

async function refreshLibrary(names) {
  if (!names) names = await (await fetch('/api/cases')).json();
  fillSelect($('case-list'), names.map((n) => [n]), true);
  refreshComparisonChoices(names);
}

let savedNames = [];
function refreshComparisonChoices(names) {
  if (names) savedNames = names;
  const choices = savedNames.map((n) => [`case:${n}`, `Saved: ${n}`]);
  if (lastRun) choices.unshift([`run:${lastRun.id}`, `Last run (${lastRun.command})`]);
  fillSelect($('cmp-a'), choices, true);
  fillSelect($('cmp-b'), choices, true);
}

const NAME_PATTERN = /^[A-Za-z0-9 _.-]{1,64}$/;

async function saveCase() {
  const name = $('case-name').value;
  if (!NAME_PATTERN.test(name)) {
    $('library-status').textContent = 'Case names are 1 to 64 letters, digits, blanks, _ . or -.';
    return;
  }
  const run = lastRun ? `?run=${lastRun.id}` : '';
  const response = await fetch(`/api/cases/${encodeURIComponent(name)}${run}`, {
    method: 'POST', headers: { 'Content-Type': 'application/json' }, body: caseBody(),
  });
  const body = await response.json();
  if (!response.ok) { $('library-status').textContent = body.error; return; }
  await refreshLibrary(body);
  $('case-list').value = name;
  $('library-status').textContent = `Saved "${name}"` + (lastRun ? ` with the answer of the last ${lastRun.command}.` : '.');
}

async function loadCase() {
  const name = $('case-list').value;
  if (!name) return false;
  const response = await fetch(`/api/cases/${encodeURIComponent(name)}`);
  if (!response.ok) { $('library-status').textContent = (await response.json()).error; return false; }
  applyCase(await response.text());
  $('case-name').value = name;
  $('library-status').textContent = `Loaded "${name}".`;
  return true;
}

async function compare() {
  const a = $('cmp-a').value;
  const b = $('cmp-b').value;
  const response = await fetch(`/api/compare?a=${encodeURIComponent(a)}&b=${encodeURIComponent(b)}`);
  const rows = await response.json();
  if (!response.ok) { $('library-status').textContent = rows.error; return; }
  $('answer-empty').hidden = true;
  $('comparison').hidden = false;
  $('cmp-head-a').textContent = $('cmp-a').selectedOptions[0].textContent;
  $('cmp-head-b').textContent = $('cmp-b').selectedOptions[0].textContent;
  const differing = rows.filter((r) => r.differs).length;
  $('comparison-title').textContent = `Comparison: ${differing} of ${rows.length} fields differ`;
  tableRows($('compare-table').tBodies[0], rows.map((r) => {
    const row = cells([r.field, r.first, r.second], ['key', 'num', 'num']);
    if (r.differs) row.className = 'differs';
    return row;
  }));
  $('comparison').scrollIntoView();
}

async function start() {
  for (const select of document.querySelectorAll('select[data-fixed]')) fillSelect(select, FIXED_LISTS[select.dataset.fixed]);
  const commands = await (await fetch('/api/commands')).json();
  $('commands').replaceChildren(...commands.map((name) => {
    const button = el('button', { type: 'button', textContent: name, className: MAIN_COMMANDS.includes(name) ? 'main' : '' });
    button.dataset.command = name;
    button.addEventListener('click', () => runCommand(name));
    return button;
  }));
  $('f-state').addEventListener('change', stateChanged);
  $('f-plan').addEventListener('change', planChanged);
  $('f-partner').addEventListener('change', partnerChanged);
  $('f-agent').addEventListener('change', loadCatalog);
  $('b-paste').addEventListener('click', () => applyCase($('f-paste').value));
  $('f-upload').addEventListener('change', async () => {
    const file = $('f-upload').files[0];
    if (file) $('f-paste').value = await file.text();
  });
  $('b-save').addEventListener('click', saveCase);
  $('b-load').addEventListener('click', loadCase);
  $('b-rerun').addEventListener('click', async () => { if (await loadCase()) await runCommand(lastCommand); });
  $('b-compare').addEventListener('click', compare);
  partnerChanged();
  await loadCatalog();
  await refreshLibrary();
  document.body.dataset.ready = 'true';
}

start();
