// The set-up page of render_bench.cpp written for Preact and for React, each
// rendered to a string in Node: the peers the C++ renderer is measured
// against. Event handlers are passed as the C++ page binds them; neither
// peer writes them into the HTML.

// React's production build, as an app would ship it.
process.env.NODE_ENV = 'production';
const { h } = await import('preact');
const { renderToString: preactToString } = await import('preact-render-to-string');
const { createElement } = await import('react');
const { renderToString: reactToString } = await import('react-dom/server');

const badge = '<svg viewBox="0 0 24 24"><path d="M4 4h16v16H4z"/></svg>';

function page(el) {
  function Avatar({ name, size }) {
    return el('div', { className: 'avatar', style: { width: `${size}px`, height: `${size}px` }, 'aria-hidden': 'true' },
      name.slice(0, 1));
  }

  function PlayerRow({ name, onRemove }) {
    const noop = () => {};
    return el('li', { className: 'player-row' },
      el('button', { type: 'button', 'aria-label': `Photo for ${name}`, onClick: noop },
        el(Avatar, { name, size: 44 }),
        el('span', { className: 'badge', dangerouslySetInnerHTML: { __html: badge } })),
      el('input', { value: name, maxLength: 20, onInput: noop, onChange: noop }),
      el('button', { className: 'remove', onClick: onRemove }, 'Remove'));
  }

  function SetupPage() {
    const remove = () => {};
    const players = [];
    for (let i = 0; i < 10; ++i) players.push(el(PlayerRow, { key: `p${i}`, name: `Player ${i}`, onRemove: remove }));
    const tags = [];
    for (let i = 0; i < 60; ++i) {
      tags.push(el('div', { className: 'tag-cell' },
        el('button', { className: i % 3 === 0 ? 'chip chip--on' : 'chip', 'aria-pressed': i % 3 === 0 ? 'true' : 'false',
          onClick: remove },
        el('span', null, `Tag & genre ${i}`),
        el('small', null, String(100 + i))),
        el('i', { className: 'tick' })));
    }
    const rows = [];
    for (let i = 0; i < 120; ++i) rows.push(el('div', { className: 'row' }, el('span', null, `Caption ${i}`)));
    return el('div', { className: 'setup' }, el('ul', null, players), tags, rows);
  }

  return el(SetupPage);
}

export const peers = {
  preact: () => preactToString(page(h)),
  react: () => reactToString(page(createElement)),
};

// Microseconds per render, the median of bursts of `calls` renders each.
export function timeRenders(render, { bursts = 5, calls = 300 } = {}) {
  const perRender = [];
  for (let b = 0; b < bursts; ++b) {
    const start = process.hrtime.bigint();
    for (let i = 0; i < calls; ++i) render();
    perRender.push(Number(process.hrtime.bigint() - start) / 1000 / calls);
  }
  perRender.sort((a, b) => a - b);
  return perRender[Math.floor(perRender.length / 2)];
}
