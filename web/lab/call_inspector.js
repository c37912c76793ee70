// The chosen call: any call of either view's lists, chosen by a click, a tap or Enter. Under it,
// in its list, its view's picture as it stands, where it came from in the program's source, each of its arguments to change (a
// spin button, or a choice of GL's values), buttons to leave it out or move it, and for a call
// of the frame, the frame as it stood after it, with the matrices then. What is changed goes to
// the view's program through `hooks.edit`; the step through `hooks.step`.
import { argValues, paramsOf, refusal } from "./call_params.js";
import { parts } from "./calls_panel.js";
import { LIST_LETTERS } from "./lab_address.js";

// Pixels of a sideways drag on an argument's name for one step.
const DRAG_STEP_PX = 4;
const MATRICES = ["Modelview", "Projection"];
const FIXED = new Set(["glutCreateWindow", "glutMainLoop"]);

let hooks = null;
// {view, part, index}: the call chosen, by its index in its list as the program makes it.
let chosen = null;
// {view, at}: the view shown up to the call at place `at` of its frame.
let stepping = null;
let editor = null;
// The chosen call's view as it stands, beside its numbers: the view itself is scrolled away by
// the time its calls are read. A copy for the eye only; the view keeps the words.
let mirror = null;
// What the editor's fields were made for: the call's name, place and marks, and the step.
let shownKey = "";
const sourceLines = new Map();
let ids = 0;

// `edit(view, edits)` gives a view its edits anew; `step(view, at)` shows it up to a call, or
// whole for -1.
export function startInspector(given) {
  hooks = given;
}

export const steppingAt = () => stepping && { view: stepping.view, at: stepping.at };

const notesOf = (view, part) => view[`${part}Notes`] ?? [];
const placeOf = ({ view, part, index }) => notesOf(view, part).findIndex((note) => note.index === index);
const sameCall = (edit) => edit.list === LIST_LETTERS[chosen.part] && edit.index === chosen.index;

// Chooses the call at place `at` of `view`'s list `part` ("opening", "window" or "frame").
export function chooseCall(view, part, at) {
  const index = notesOf(view, part)[at]?.index ?? at;
  chosen = { view, part, index };
  if (stepping?.view === view && part === "frame" && stepping.at !== at) stepTo(view, at);
  editor?.parentNode?.removeAttribute("aria-current");
  editor?.remove();
  editor = make("div", { className: "inspector", role: "group" });
  // Where the focus was in the editor: a list made anew (a view started anew) takes the editor
  // and the focus with it, which comes back to the same control.
  editor.addEventListener("focusin", (event) => (editor.focusAt = controls().indexOf(event.target)));
  mirror = make("canvas", { className: "mirror" });
  mirror.setAttribute("aria-hidden", "true");
  shownKey = "";
  showChosen();
  // The copy is made as a frame is drawn: one now.
  view.module?._glutPostRedisplay();
}

// After `view` drew a frame: the copy beside the chosen call, of the part of the view the page
// shows at `zoom`. Frames drawn in one task show as the last of them: it alone is copied, once
// the task is done and before the browser shows it (WebGL keeps the picture until then). A copy
// reads the picture back from WebGL, which costs more than a frame.
let toMirror = null;

export function mirrorFrame(view, zoom) {
  if (chosen?.view !== view || !mirror.isConnected) return;
  if (!toMirror) queueMicrotask(copyToMirror);
  toMirror = { view, zoom };
}

function copyToMirror() {
  const { view, zoom } = toMirror;
  toMirror = null;
  const { canvas } = view;
  const width = Math.round(mirror.clientWidth * devicePixelRatio);
  const height = Math.round(mirror.clientHeight * devicePixelRatio);
  if (!width || !height) return;
  if (mirror.width !== width || mirror.height !== height) [mirror.width, mirror.height] = [width, height];
  const [shownWidth, shownHeight] = [canvas.width / zoom, canvas.height / zoom];
  mirror.getContext("2d").drawImage(canvas, (canvas.width - shownWidth) / 2, (canvas.height - shownHeight) / 2, shownWidth, shownHeight, 0, 0, width, height);
}

const controls = () => [...editor.querySelectorAll("a, button:enabled, input, select")];

// After a view's lists were shown again: the editor stays under its call, which may have
// moved, and follows its text and marks.
export function showChosen() {
  for (const li of document.querySelectorAll(".calls li[aria-current]")) if (li !== editor?.parentNode) li.removeAttribute("aria-current");
  if (!chosen) return;
  const at = placeOf(chosen);
  const item = chosen.view[`${chosen.part}List`].shownItems?.[at];
  if (!item) return;
  if (editor.parentNode !== item.li) {
    const focused = editor.contains(document.activeElement) || document.activeElement === document.body;
    editor.parentNode?.removeAttribute("aria-current");
    item.said.after(editor);
    item.li.setAttribute("aria-current", "true");
    if (focused && editor.focusAt >= 0) controls()[editor.focusAt]?.focus({ preventScroll: true });
  }
  const call = chosen.view[`${chosen.part}Calls`][at];
  const note = notesOf(chosen.view, chosen.part)[at];
  const [name, args] = parts(call);
  live.texts = args;
  live.numbers = argValues(name, args);
  const key = [name, args.length, note.where, note.out, note.moved, at, chosen.view[`${chosen.part}Calls`].length, stepping?.view === chosen.view].join("|");
  if (key !== shownKey) {
    shownKey = key;
    const focused = controls().indexOf(document.activeElement);
    fill(name, args, note, at);
    if (focused >= 0) (controls()[focused] ?? item.li).focus({ preventScroll: true });
  }
  for (const row of editor.querySelectorAll(".arg")) row.update?.(note.args);
}

// The chosen call's arguments as they stand: as shown, and as numbers.
const live = { texts: [], numbers: [] };

function make(tag, properties = {}, ...children) {
  const element = Object.assign(document.createElement(tag), properties);
  element.append(...children);
  return element;
}

const button = (text, act, properties = {}) => {
  const made = make("button", { type: "button", ...properties }, text);
  made.addEventListener("click", act);
  return made;
};

// The editor's contents for the call `name` with arguments `args`, at place `at` of its list, as
// `note` says it stands.
function fill(name, args, note, at) {
  const { view, part } = chosen;
  editor.ariaLabel = `${name}: the chosen call`;
  const rows = args.map((_, j) => argumentRow(name, j));
  const calls = view[`${part}Calls`];
  const out = note.out;
  const actions = make("p", { className: "actions" });
  // Without its window a program has nothing to draw on, and its main loop is what runs it:
  // these two stay.
  if (!FIXED.has(name)) {
    actions.append(
      button(out ? "Put back in" : "Leave out", () => (out ? change((edit) => !(sameCall(edit) && edit.kind === "o")) : change(null, { kind: "o" }))),
      button("Move earlier", () => change(null, { kind: "m", by: -1 }), { disabled: at === 0 }),
      button("Move later", () => change(null, { kind: "m", by: 1 }), { disabled: at === calls.length - 1 }),
    );
  }
  if (note.moved) actions.append(button("Put back in place", () => change((edit) => !(sameCall(edit) && edit.kind === "m"))));
  editor.replaceChildren(mirror, source(note.where), ...rows, actions);
  if (part === "frame") editor.append(...stepControls(view, at));
}

// A changed list of edits for the chosen call's view: without those `drop` picks, with `add`
// (an edit of the chosen call) at the end.
function change(drop, add) {
  const { view, part, index } = chosen;
  const kept = drop ? view.edits.filter(drop) : view.edits;
  hooks.edit(view, add ? [...kept, { list: LIST_LETTERS[part], index, ...add }] : kept);
}

// Where the call came from: its file and line as a link to that line of the program's source,
// and the line's text, loaded when first needed.
function source(where) {
  const [, file, line] = /^(.+):(\d+)$/.exec(where ?? "") ?? [];
  if (!file) return make("p", { className: "source" }, "Made by the program's runtime, not by a line of its own.");
  const program = chosen.view.program;
  const link = make("a", { href: `source/${program}/${file}.html#L${line}` }, `${file}:${line}`);
  const text = make("code");
  if (!sourceLines.has(program)) sourceLines.set(program, import(`./source/${program}/lines.js`).then((m) => m.lines, () => ({})));
  sourceLines.get(program).then((lines) => (text.textContent = lines[file]?.[line - 1]?.trim() ?? ""));
  return make("p", { className: "source" }, "From ", link, ": ", text);
}

// Argument `j` of the call `name`: its name (a drag sideways on it steps the value), then a spin
// button between buttons that step it, or a choice of GL's values, or a string shown; with a
// way back once it has been changed, and the reason a value was refused. Its `update(changed)`
// shows the value as it now stands, unless it is being typed.
function argumentRow(name, j) {
  const param = paramsOf(name)[j] ?? { name: `argument ${j + 1}`, text: true };
  const id = `arg-${++ids}`;
  const row = make("div", { className: "arg" });
  const label = make("label", { htmlFor: id }, param.name);
  row.append(label);
  if (param.text) {
    const shown = row.appendChild(make("output", { id, ariaLabel: `${name} ${param.name}` }));
    row.update = () => (shown.textContent = live.texts[j]);
    return row;
  }
  const message = make("span", { className: "refusal", id: `${id}-refused` });
  message.setAttribute("aria-live", "polite");
  const named = { id, ariaLabel: `${name} ${param.name}` };
  // Gives the value to the program, or says why not and keeps the last good one.
  const take = (value, field) => {
    const why = refusal(name, j, value, live.numbers);
    message.textContent = why && `Refused: ${why} Kept ${live.texts[j]}.`;
    field.setAttribute("aria-invalid", String(Boolean(why)));
    if (why || value === live.numbers[j]) return;
    change((edit) => !(sameCall(edit) && edit.kind === "a" && edit.arg === j), { kind: "a", arg: j, value });
  };
  let field;
  const putBack = button("Put back", () => {
    change((edit) => !(sameCall(edit) && edit.kind === "a" && edit.arg === j));
    field.focus();
  }, { ariaLabel: `Put back ${name} ${param.name}` });
  if (param.choices) {
    field = make("select", named);
    field.addEventListener("change", () => take(Number(field.value), field));
    row.append(field);
  } else {
    field = make("input", { ...named, type: "number", step: param.step });
    if (param.min !== undefined) field.min = param.min;
    if (param.max !== undefined) field.max = param.max;
    field.setAttribute("aria-describedby", message.id);
    // A number in the window's list or the frame's is given as it is typed; one of the opening
    // restarts the program, so it waits for the value to be committed.
    const opening = chosen.part === "opening";
    const typed = () => (field.value === "" ? NaN : Number(field.value));
    field.addEventListener("input", () => {
      if (!opening && field.value !== "") take(typed(), field);
    });
    field.addEventListener("change", () => {
      take(typed(), field);
      if (refusal(name, j, typed(), live.numbers)) field.value = live.texts[j];
    });
    const stepped = (from, steps) => Math.round((from + steps * param.step) * 1e6) / 1e6;
    const stepBy = (steps) => {
      field.value = String(stepped(live.numbers[j], steps));
      take(Number(field.value), field);
    };
    let from = 0;
    dragToStep(
      label,
      () => (from = live.numbers[j]),
      (steps) => {
        field.value = String(stepped(from, steps));
        if (!opening) take(Number(field.value), field);
      },
      () => take(Number(field.value), field),
    );
    row.append(
      button("−", () => stepBy(-1), { ariaLabel: `Less: ${name} ${param.name}` }),
      field,
      button("+", () => stepBy(1), { ariaLabel: `More: ${name} ${param.name}` }),
    );
  }
  row.append(putBack, message);
  row.update = (changed) => {
    putBack.hidden = !changed.has(j);
    if (document.activeElement === field && field.matches("input")) return;
    if (param.choices) {
      const value = live.numbers[j];
      const choices = param.choices.some((c) => c.value === value) ? param.choices : [{ name: live.texts[j], value }, ...param.choices];
      if (field.options.length !== choices.length || Number(field.value) !== value) {
        field.replaceChildren(...choices.map((c) => make("option", { value: c.value, selected: c.value === value }, c.name)));
      }
    } else if (field.value !== live.texts[j]) {
      field.value = live.texts[j];
    }
  };
  return row;
}

// A sideways drag on `handle`, by mouse, pen or finger: `begun` at its start, `moved(steps)` as
// it goes, `done` at its end.
function dragToStep(handle, begun, moved, done) {
  let from = null;
  handle.addEventListener("pointerdown", (event) => {
    from = event.clientX;
    begun();
    handle.setPointerCapture(event.pointerId);
    event.preventDefault();
  });
  handle.addEventListener("pointermove", (event) => {
    if (from !== null) moved(Math.round((event.clientX - from) / DRAG_STEP_PX));
  });
  for (const type of ["pointerup", "pointercancel"]) {
    handle.addEventListener(type, () => {
      if (from === null) return;
      from = null;
      done();
    });
  }
}

// The step's controls for the call at place `at` of `view`'s frame, and while stepping, the
// matrices then.
function stepControls(view, at) {
  const on = stepping?.view === view;
  const controls = make(
    "p",
    { className: "actions" },
    button("The frame up to here", () => (on ? leaveStep() : stepTo(view, at)), { ariaPressed: String(on) }),
  );
  if (!on) return [controls];
  const last = view.frameCalls.length - 1;
  controls.append(
    button("Previous call", () => stepTo(view, at - 1, true), { disabled: at === 0, ariaKeyShortcuts: "Alt+ArrowUp" }),
    button("Next call", () => stepTo(view, at + 1, true), { disabled: at === last, ariaKeyShortcuts: "Alt+ArrowDown" }),
  );
  const state = make("div", { className: "state" });
  state.append(...MATRICES.map((matrix) => table(matrix)), make("p", { className: "depths" }));
  return [controls, state];
}

function table(matrix) {
  const cells = (row) => [0, 1, 2, 3].map(() => make("td"));
  const header = make("tr", {}, make("td"), ...[1, 2, 3, 4].map((c) => make("th", { scope: "col" }, `Column ${c}`)));
  const rows = [1, 2, 3, 4].map((r) => make("tr", {}, make("th", { scope: "row" }, `Row ${r}`), ...cells(r)));
  return make("table", { className: "matrix" }, make("caption", {}, `${matrix} matrix`), make("thead", {}, header), make("tbody", {}, ...rows));
}

// Shows `view` up to the call at `at` of its frame (clamped), and chooses that call; the focus,
// if `keepFocus`, stays on the control pressed.
export function stepTo(view, at, keepFocus = false) {
  const place = Math.max(0, Math.min(at, view.frameCalls.length - 1));
  stepping = { view, at: place };
  hooks.step(view, place);
  if (chosen?.view !== view || chosen.part !== "frame" || placeOf(chosen) !== place) {
    const focusName = keepFocus && document.activeElement?.textContent;
    chooseCall(view, "frame", place);
    if (focusName) [...editor.querySelectorAll("button")].find((b) => b.textContent === focusName && !b.disabled)?.focus();
  } else {
    shownKey = "";
    showChosen();
  }
}

export function leaveStep() {
  if (!stepping) return;
  const { view } = stepping;
  stepping = null;
  hooks.step(view, -1);
  shownKey = "";
  showChosen();
}

// After `view` drew a frame: while it is shown up to a call, the matrices and the stacks'
// depths after that call.
export function frameStepped(view, numbers) {
  if (stepping?.view !== view) return;
  const tables = editor?.querySelectorAll(".matrix") ?? [];
  const round = (n) => String(Math.round(n * 1e4) / 1e4 || 0);
  tables.forEach((matrix, m) => {
    const rows = matrix.tBodies[0].rows;
    for (let r = 0; r < 4; r++) for (let c = 0; c < 4; c++) rows[r].cells[c + 1].textContent = round(numbers[16 * m + 4 * c + r]);
  });
  const depths = editor?.querySelector(".depths");
  if (depths) depths.textContent = `Stack depth: modelview ${numbers[32]}, projection ${numbers[33]}.`;
}

// The list and place of the call `li` shows in `view`'s panel, or null.
function placeOfItem(view, li) {
  for (const part of Object.keys(LIST_LETTERS)) {
    const at = view[`${part}List`].shownItems?.findIndex((item) => item.li === li) ?? -1;
    if (at >= 0) return [part, at];
  }
  return null;
}

// Enter on a call chooses it; while a frame is shown up to a call, Alt+Down and Alt+Up step to
// the next and the previous. Gives whether `event`, a keydown, was one of these.
export function inspectorKey(event) {
  const target = event.target;
  const view = target.closest?.(".calls")?.view;
  const place = event.key === "Enter" && view && target.matches("li") && placeOfItem(view, target);
  if (place) {
    event.preventDefault();
    chooseCall(view, ...place);
    return true;
  }
  const by = { ArrowDown: 1, ArrowUp: -1 }[event.key];
  if (stepping && by && event.altKey && !target.matches?.("select")) {
    event.preventDefault();
    stepTo(stepping.view, stepping.at + by, true);
    return true;
  }
  return false;
}

// A click or tap on a call of `view`'s panel (not in the editor) chooses it.
export function chooseOnClick(panel, view) {
  panel.view = view;
  panel.addEventListener("click", (event) => {
    if (event.target.closest(".inspector")) return;
    const place = placeOfItem(view, event.target.closest("li"));
    if (place) chooseCall(view, ...place);
  });
}
