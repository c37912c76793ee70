// The lab's state as the part of its address after "#", so that a link opens the lab as it was:
// "swapped" alone, or with what was changed after a "?":
//   #swapped?scene=N,…,N&as-written=EDIT,EDIT&swapped=EDIT&step=as-written_40
// scene: the scene's numbers; each program's edits, each as its fields joined by "_" (the list
// o, w or f; the call's index in it; a, o or m; for a its argument's index and value, for m how
// many places it moved); step: the view shown up to a call of its frame, and that call's place.
// Only letters, digits and "-._,=&?" are used: nothing to escape.

export const SCENE_NUMBERS = 11;
// Each of a view's lists by its letter.
export const LIST_LETTERS = { opening: "o", window: "w", frame: "f" };
const LETTERS = new Set(Object.values(LIST_LETTERS));
// Far more than the program's calls or a call's arguments: an index beyond is a mistake.
const MOST_CALLS = 100000;
const MOST_ARGS = 16;

const whole = (text, least, most) => /^-?\d+$/.test(text) && Number(text) >= least && Number(text) <= most;
const number = (text) => text !== "" && Number.isFinite(Number(text));

// An edit as the view's program takes it: "f 12 a 0 30".
export const editLine = ({ list, index, kind, arg, value, by }) =>
  [list, index, kind, ...(kind === "a" ? [arg, value] : kind === "m" ? [by] : [])].join(" ");

// The edit written as `fields` ("f_12_a_0_30" split at "_"), or null if it is none.
function readEdit([list, index, kind, ...rest]) {
  if (!LETTERS.has(list) || !whole(index ?? "", 0, MOST_CALLS)) return null;
  const edit = { list, index: Number(index), kind };
  if (kind === "o" && rest.length === 0) return edit;
  if (kind === "m" && rest.length === 1 && whole(rest[0], -MOST_CALLS, MOST_CALLS) && rest[0] !== "0") return { ...edit, by: Number(rest[0]) };
  if (kind === "a" && rest.length === 2 && whole(rest[0], 0, MOST_ARGS) && number(rest[1])) return { ...edit, arg: Number(rest[0]), value: Number(rest[1]) };
  return null;
}

// What the address's `hash` asks for, among the programs named `names`: the experiment's name,
// and when given, the scene's numbers, each program's edits and the step; with what it could
// not use, in words. A hash naming no experiment names none.
export function readAddress(hash, names) {
  const [name, state = ""] = hash.replace(/^#/, "").split(/\?(.*)/s);
  const read = { name: names.includes(name) ? name : null, scene: null, edits: new Map(), step: null, problems: [] };
  if (name && !read.name) read.problems.push(`no experiment named "${name}"`);
  for (const part of state.split("&").filter(Boolean)) {
    const [key, value = ""] = part.split(/=(.*)/s);
    if (key === "scene") {
      const numbers = value.split(",");
      if (numbers.length === SCENE_NUMBERS && numbers.every(number)) read.scene = numbers.map(Number);
      else read.problems.push(`the scene's numbers "${value}"`);
    } else if (key === "step") {
      const [program, at] = value.split(/_(?=[^_]*$)/);
      if (names.includes(program) && whole(at ?? "", 0, MOST_CALLS)) read.step = { program, at: Number(at) };
      else read.problems.push(`the step "${value}"`);
    } else if (names.includes(key)) {
      const edits = value.split(",").filter(Boolean).map((text) => [text, readEdit(text.split("_"))]);
      for (const [text] of edits.filter(([, edit]) => !edit)) read.problems.push(`the change "${text}"`);
      read.edits.set(key, edits.map(([, edit]) => edit).filter(Boolean));
    } else {
      read.problems.push(`"${part}"`);
    }
  }
  return read;
}

// The hash for the experiment `name` with the scene `scene` (null for the start), each
// program's edits in `edits` (a Map) and `step` ({program, at} or null): just "#name" when
// nothing else is set.
export function writeAddress({ name, scene, edits, step }) {
  const state = [];
  if (scene?.some((n) => n !== 0)) state.push(`scene=${scene.join(",")}`);
  for (const [program, list] of edits) {
    if (list.length) state.push(`${program}=${list.map((edit) => editLine(edit).replaceAll(" ", "_")).join(",")}`);
  }
  if (step) state.push(`step=${step.program}_${step.at}`);
  return `#${name}${state.length ? `?${state.join("&")}` : ""}`;
}
