// The set-up page of render_bench.cpp as Preact's and React's users write it:
// components at module level, view state in hooks, a chip's click toggling
// its state. It imports nothing, so that Node and Chromium load the same
// file; each peer makes its page once, from its own element factory and
// useState:
//
//   const SetupPage = setupPage({ h, useState });
//   renderToString(h(SetupPage));

const badge = '<svg viewBox="0 0 24 24"><path d="M4 4h16v16H4z"/></svg>';
const tagCount = 60;
const initiallyOn = (i) => i % 3 === 0;

export function setupPage({ h, useState }) {
  function Avatar({ name, size }) {
    return h('div', { className: 'avatar', style: { width: `${size}px`, height: `${size}px` }, 'aria-hidden': 'true' },
      name.slice(0, 1));
  }

  function PlayerRow({ name, onRemove }) {
    const [, setOpened] = useState(0);
    const [typed, setTyped] = useState(name);
    const type = (event) => setTyped(event.target.value);
    return h('li', { className: 'player-row' },
      h('button', { type: 'button', 'aria-label': `Photo for ${name}`, onClick: () => setOpened((n) => n + 1) },
        h(Avatar, { name, size: 44 }),
        h('span', { className: 'badge', dangerouslySetInnerHTML: { __html: badge } })),
      h('input', { value: typed, maxLength: 20, onInput: type, onChange: type }),
      h('button', { className: 'remove', onClick: onRemove }, 'Remove'));
  }

  return function SetupPage() {
    const [, setRemoved] = useState(0);
    const [toggled, setToggled] = useState(() => new Array(tagCount).fill(false));
    const remove = () => setRemoved((n) => n + 1);
    const toggle = (index) => setToggled((was) => was.map((value, i) => (i === index ? !value : value)));
    const players = [];
    for (let i = 0; i < 10; ++i) players.push(h(PlayerRow, { key: `p${i}`, name: `Player ${i}`, onRemove: remove }));
    const tags = toggled.map((flip, i) => {
      const on = initiallyOn(i) !== flip;
      return h('div', { key: i, className: 'tag-cell' },
        h('button', { className: on ? 'chip chip--on' : 'chip', 'aria-pressed': on ? 'true' : 'false',
          onClick: () => toggle(i) },
        h('span', null, `Tag & genre ${i}`),
        h('small', null, String(100 + i))),
        h('i', { className: 'tick' }));
    });
    const rows = [];
    for (let i = 0; i < 120; ++i) rows.push(h('div', { key: i, className: 'row' }, h('span', null, `Caption ${i}`)));
    return h('div', { className: 'setup' }, h('ul', null, players), tags, rows);
  };
}
