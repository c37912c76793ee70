// "What OpenGL is told": a view's calls as lists, one call an item, the calls between a
// glPushMatrix and its glPopMatrix in a list inside the push's item, so that the nesting of the
// matrix stack shows as indentation and a screen reader says the level. Calls where the two
// views differ are marked.

// Which calls of each list are not in the other, as one longest run of calls both share in the
// same order leaves them: what a patch added, removed or changed. Gives a mark for each call
// of `a` and one for each of `b`.
export function differences(a, b) {
  const marks = [new Array(a.length).fill(true), new Array(b.length).fill(true)];
  // Only the stretch between what both begin and end with can differ: the rest of a frame is
  // the same call for call, which keeps the table small.
  let first = 0;
  while (first < a.length && first < b.length && a[first] === b[first]) first++;
  let endA = a.length;
  let endB = b.length;
  while (endA > first && endB > first && a[endA - 1] === b[endB - 1]) {
    endA--;
    endB--;
  }
  for (let i = 0; i < first; i++) marks[0][i] = marks[1][i] = false;
  for (let i = endA; i < a.length; i++) marks[0][i] = false;
  for (let j = endB; j < b.length; j++) marks[1][j] = false;
  const n = endA - first;
  const m = endB - first;
  // common[i][j]: the longest shared run of a[first + i ..] and b[first + j ..].
  const common = Array.from({ length: n + 1 }, () => new Uint16Array(m + 1));
  for (let i = n - 1; i >= 0; i--) {
    for (let j = m - 1; j >= 0; j--) {
      common[i][j] = a[first + i] === b[first + j] ? common[i + 1][j + 1] + 1 : Math.max(common[i + 1][j], common[i][j + 1]);
    }
  }
  for (let i = 0, j = 0; i < n && j < m; ) {
    if (a[first + i] === b[first + j]) {
      marks[0][first + i++] = false;
      marks[1][first + j++] = false;
    } else if (common[i + 1][j] >= common[i][j + 1]) i++;
    else j++;
  }
  return marks;
}

// A number the program holds as not quite zero, as float arithmetic leaves cos 90°: -6.123234e-17.
const NOISE = /e-(0[5-9]|[1-9]\d)\b/;
const NOISE_WORDS =
  "A number such as -6.123234e-17 is -0.00000000000000006: zero, but for the rounding of float " +
  "arithmetic (cos 90° is not exactly 0 in floating point). The program draws with it as it is; " +
  "on the screen it is zero.";
// How long a number a frame changed stays marked, in ms.
const CHANGE_MARK_MS = 1500;

// A call's name and its arguments, as separate texts: "glTranslatef(1, 0, 2)" as
// ["glTranslatef", ["1", "0", "2"]].
export function parts(call) {
  const open = call.indexOf("(");
  const inside = call.slice(open + 1, -1);
  return [call.slice(0, open), inside ? inside.split(", ") : []];
}

// Where each call of a list came from and what the learner did to it, from its program's notes
// (a line a call: "12 src/render/wheels.cpp:31 out,moved,a0"): its index in the list as the
// program makes it, its file and line, whether it is left out or moved, which arguments changed.
export function readNotes(text) {
  return text.split("\n").filter(Boolean).map((line) => {
    const [index, where, marks = "-"] = line.split(" ");
    const said = marks.split(",");
    const args = new Set(said.filter((mark) => /^a\d+$/.test(mark)).map((mark) => Number(mark.slice(1))));
    return { index: Number(index), where, out: said.includes("out"), moved: said.includes("moved"), args };
  });
}

// Shows `calls` in the list `list`, marking those `marked` says, and as `notes` (readNotes's)
// say the calls left out, moved or with arguments changed. The same calls with other numbers,
// as every frame of one program brings, change only the numbers that changed, which are marked
// for a moment.
export function showCalls(list, calls, marked = [], notes = []) {
  const split = calls.map(parts);
  const shown = list.shownItems;
  if (!shown || shown.length !== calls.length || shown.some((item, i) => item.name !== split[i][0] || item.args.length !== split[i][1].length)) {
    // The focus, if on a call, stays on the call at its place.
    const focused = shown?.findIndex((item) => item.li === document.activeElement) ?? -1;
    list.shownItems = build(list, split);
    list.shownItems[Math.min(focused, calls.length - 1)]?.li.focus();
  } else {
    const now = performance.now();
    list.shownItems.forEach((item, i) => {
      item.args.forEach((arg, j) => {
        if (arg.data === split[i][1][j]) return;
        arg.data = split[i][1][j];
        markChange(arg.parentNode, now);
      });
    });
  }
  list.shownCalls = calls;
  list.shownItems.forEach((item, i) => {
    const note = notes[i];
    const changedArgs = [...(note?.args ?? [])];
    const words = [marked[i] && "differs", note?.out && "left out", note?.moved && "moved", changedArgs.length && "changed"].filter(Boolean);
    const key = `${words}|${changedArgs}`;
    if (item.key === key) return;
    item.key = key;
    item.li.classList.toggle("differs", Boolean(marked[i]));
    item.li.classList.toggle("left-out", Boolean(note?.out));
    item.li.classList.toggle("moved", Boolean(note?.moved));
    item.args.forEach((arg, j) => arg.parentNode.classList.toggle("edited", changedArgs.includes(j)));
    item.said.textContent = words.length ? ` (${words.join(", ")})` : "";
  });
}

const changed = new Set();
let unmarking = null;

function markChange(span, now) {
  span.classList.add("changed");
  span.changedAt = now;
  changed.add(span);
  unmarking ??= setTimeout(unmark, CHANGE_MARK_MS);
}

function unmark() {
  unmarking = null;
  const now = performance.now();
  for (const span of changed) {
    if (now - span.changedAt < CHANGE_MARK_MS) continue;
    span.classList.remove("changed");
    changed.delete(span);
  }
  if (changed.size) unmarking = setTimeout(unmark, CHANGE_MARK_MS / 4);
}

function build(list, split) {
  const items = [];
  const open = [list];
  list.replaceChildren();
  for (const [name, args] of split) {
    const li = document.createElement("li");
    li.tabIndex = -1;
    const code = li.appendChild(document.createElement("code"));
    code.append(`${name}(`);
    const texts = args.map((arg, j) => {
      if (j) code.append(", ");
      return code.appendChild(document.createElement("span")).appendChild(document.createTextNode(arg));
    });
    code.append(")");
    // Said by a screen reader, shown by the mark's colour.
    const said = li.appendChild(document.createElement("span"));
    said.className = "unseen";
    if (name === "glPopMatrix" && open.length > 1) open.pop();
    open.at(-1).append(li);
    if (name === "glPushMatrix") open.push(li.appendChild(document.createElement("ol")));
    items.push({ name, li, args: texts, said });
  }
  return items;
}

// The note on float noise, at the first call of the `lists` shown that has some, and nowhere
// else. Found in the calls' texts: a frame would not afford reading back the lists' own.
let noiseNote = null;

export function explainNoise(lists) {
  const list = lists.find((l) => l.shownCalls?.some((call) => NOISE.test(call)));
  const first = list?.shownItems[list.shownCalls.findIndex((call) => NOISE.test(call))].li;
  if (noiseNote?.parentNode === first) return;
  noiseNote?.remove();
  if (!first) return;
  noiseNote = first.appendChild(document.createElement("small"));
  noiseNote.className = "noise";
  noiseNote.textContent = NOISE_WORDS;
}

// In a panel the calls take the focus one at a time, Tab reaching the last one focused (at
// first the first): the arrows, Home and End move it through them. Gives whether `event`, a
// keydown, was such a move.
export function walkCalls(event) {
  const panel = event.target.closest?.(".calls");
  if (!panel || !event.target.matches("li")) return false;
  const items = [...panel.querySelectorAll("li")];
  const at = items.indexOf(event.target);
  const to = { ArrowDown: at + 1, ArrowUp: at - 1, Home: 0, End: items.length - 1 }[event.key];
  if (to === undefined) return false;
  event.preventDefault();
  focusCall(panel, items[Math.max(0, Math.min(to, items.length - 1))]);
  return true;
}

// A call focused by a click becomes the one Tab reaches.
export function followFocus(panel) {
  panel.addEventListener("focusin", (event) => {
    if (event.target.matches("li")) focusCall(panel, event.target);
  });
}

function focusCall(panel, li) {
  for (const other of panel.querySelectorAll("li[tabindex='0']")) other.tabIndex = -1;
  li.tabIndex = 0;
  panel.lastCall = li;
  if (document.activeElement !== li) li.focus();
}

// The stop Tab reaches in a panel's calls: the call last focused, or the first.
export function keepTabStop(panel) {
  if (!panel.querySelector("li[tabindex='0']")) {
    const first = panel.querySelector("li");
    if (first) first.tabIndex = 0;
  }
}

// Moves the focus to the next call marked as differing after the one last focused in `panel`,
// or to the first.
export function nextDifference(panel) {
  const items = [...panel.querySelectorAll("li")];
  const at = items.indexOf(panel.lastCall);
  const next = items.find((li, i) => i > at && li.classList.contains("differs")) ?? items.find((li) => li.classList.contains("differs"));
  if (next) focusCall(panel, next);
}
