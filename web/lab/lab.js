// The lab: the experiment named in the address (#swapped), or the program as written alone,
// each view a real instance of the program on its own canvas. The page gives every input to
// every view's own handlers, in the same order with the same numbers, so the views hold the
// same scene; it shows each view's calls after each frame.
import { drawAxes } from "./axes.js";
import { experiments, guide } from "./experiments.js";
import { chooseOnClick, frameStepped, inspectorKey, mirrorFrame, showChosen, startInspector, stepTo, steppingAt } from "./call_inspector.js";
import { argValues, refusal } from "./call_params.js";
import { differences, explainNoise, followFocus, keepTabStop, nextDifference, parts, readNotes, showCalls, walkCalls } from "./calls_panel.js";
import { LIST_LETTERS, SCENE_NUMBERS, editLine, readAddress, writeAddress } from "./lab_address.js";

const GLUT_DOWN = 0;
const GLUT_UP = 1;
const ARROW_KEYS = { ArrowLeft: 100, ArrowUp: 101, ArrowRight: 102, ArrowDown: 103 };
const PARTS = Object.keys(LIST_LETTERS);

const asWritten = experiments[0];
// The views shown: the program as written, then the chosen experiment's when it has one.
const views = [];
// Every view started on this page, by program: a program cannot be taken off its canvas, so a
// view not shown is kept, idle, for when its experiment is chosen again.
const started = new Map();
// The exercises whose answers the learner has asked for.
const answered = new Set();
let chosen = null;
let lookFor = "";
let axesShown = false;

const stage = document.getElementById("stage");
const names = experiments.map((e) => e.name);
const chosenInAddress = () => experiments.find((e) => e.name === readAddress(location.hash, names).name) ?? asWritten;

function listExperiments() {
  document.getElementById("guide-link").href = guide;
  const list = document.querySelector("#experiments ul");
  for (const { name, title } of experiments) {
    const link = list.appendChild(document.createElement("li")).appendChild(document.createElement("a"));
    link.href = `#${name}`;
    link.textContent = title;
  }
}

// The page for `experiment`: its question, its patch unless it is an exercise's answer not yet
// asked for, and its views.
async function choose(experiment) {
  chosen = experiment;
  document.title = `${experiment.title} – Car lab`;
  for (const link of document.querySelectorAll("#experiments a")) {
    if (link.hash === `#${experiment.name}`) link.setAttribute("aria-current", "page");
    else link.removeAttribute("aria-current");
  }
  document.getElementById("title").textContent = experiment.title;
  const question = document.getElementById("question");
  if (experiment.question) question.innerHTML = experiment.question;
  else question.textContent = "The viewer's own program. Drive it and watch which arguments of which calls change: a frame's new numbers are marked for a moment.";
  document.getElementById("back").href = `${guide}#${experiment.section}`;
  // The next experiment, a few keys away from the pose: the link comes just before it.
  const next = experiments[experiments.indexOf(experiment) + 1];
  const nextLink = document.getElementById("next");
  nextLink.hidden = !next;
  if (next) {
    nextLink.href = `#${next.name}`;
    nextLink.textContent = `Next: ${next.title}`;
  }
  document.getElementById("patch-section").hidden = true;
  lookFor = "";
  document.getElementById("look-for").replaceChildren();
  const withAnswer = !experiment.exercise || answered.has(experiment.name);
  document.getElementById("ask").hidden = withAnswer;
  if (!withAnswer) return showViews([asWritten]);
  const [about] = await Promise.all([
    import(`./about/${experiment.name}.js`),
    showViews(experiment === asWritten ? [asWritten] : [asWritten, experiment]),
  ]);
  if (chosen !== experiment) return;
  lookFor = about.lookFor;
  if (!about.patch) return;
  const patch = document.getElementById("patch");
  patch.replaceChildren();
  for (const line of about.patch.split("\n")) {
    const span = patch.appendChild(document.createElement("span"));
    span.textContent = `${line}\n`;
    if (/^\+(?!\+\+)/.test(line)) span.className = "added";
    if (/^-(?!--)/.test(line)) span.className = "removed";
  }
  document.getElementById("patch-section").hidden = false;
}

// Shows the views of `programs` (experiments), starting those not started yet, each in the
// scene the program as written holds; hides the others.
async function showViews(programs) {
  const shown = programs.map(({ name }) => started.get(name) ?? startView(name));
  for (const view of started.values()) view.section.hidden = view.panel.hidden = !shown.includes(view);
  views.splice(0, views.length, ...shown);
  for (const panel of document.querySelectorAll("#calls .jump")) panel.hidden = shown.length < 2;
  await Promise.all(shown.map((view) => view.started));
  const numbers = sceneNumbers(shown[0]);
  for (const view of shown.slice(1)) setScene(view.module, numbers);
}

// One view: its canvas, the program on it, and its panel of calls; `started` resolves once
// the program runs.
function startView(program) {
  const heading = program === asWritten.name ? "As written" : "With the patch";
  const section = document.getElementById("view").content.firstElementChild.cloneNode(true);
  const panel = document.getElementById("panel").content.firstElementChild.cloneNode(true);
  document.getElementById("views").append(section);
  document.getElementById("calls").append(panel);
  section.querySelector("h3").textContent = heading;
  panel.querySelector("summary").textContent = `${heading}: the calls`;
  panel.querySelector(".jump button").addEventListener("click", () => nextDifference(panel));
  followFocus(panel);
  const view = {
    program,
    heading,
    section,
    canvas: section.querySelector("canvas"),
    axes: section.querySelector(".axes"),
    panel,
    openingList: panel.querySelector(".opening-calls"),
    windowList: panel.querySelector(".window-calls"),
    frameList: panel.querySelector(".frame-calls"),
    edits: [],
  };
  chooseOnClick(panel, view);
  panel.querySelector(".put-back-all button").addEventListener("click", () => setEdits(view, []));
  started.set(program, view);
  view.started = runProgram(view);
  return view;
}

// Starts the view's program on its canvas with its edits, in the scene `scene` if given; a
// program runs once, so a start anew is a new instance on a new canvas, the old one's context
// let go. Resolves once it has drawn its first frame.
async function runProgram(view, scene) {
  const old = view.module;
  if (old) {
    view.module = null;
    old.ctx?.getExtension("WEBGL_lose_context")?.loseContext();
    view.resizing.disconnect();
    const canvas = Object.assign(document.createElement("canvas"), { tabIndex: 0 });
    view.canvas.replaceWith(canvas);
    view.canvas = canvas;
  }
  for (const part of PARTS) view[`${part}Calls`] = view[`${part}Notes`] = [];
  const { canvas } = view;
  [canvas.width, canvas.height] = bufferSize(canvas);
  const { default: start } = await import(`./${view.program}.js`);
  let drawn;
  const firstFrame = new Promise((resolve) => (drawn = resolve));
  const module = await start({
    canvas,
    noInitialRun: true,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    postMainLoop: () => {
      if (view.module !== module) return;
      frameDrawn(view);
      drawn();
    },
  });
  view.module = module;
  module.ccall("LabSetEdits", null, ["string"], [view.edits.map(editLine).join("\n")]);
  module.callMain([]);
  if (scene) setScene(module, scene);
  const step = steppingAt();
  if (step?.view === view) module._LabSetStep(step.at);
  view.resizing = new ResizeObserver(() => fitBuffer(view));
  view.resizing.observe(canvas);
  listenToDrags(canvas);
  await firstFrame;
}

// Gives the view the edits `edits` ({list, index, kind, arg, value, by}, as lab_address.js
// writes them): the frame's show in the next frame, the window's run its callback again, the
// opening's start the program anew.
async function setEdits(view, edits) {
  const of = (list, letter) => list.filter((edit) => edit.list === letter).map(editLine).join("\n");
  const before = view.edits;
  view.edits = edits;
  view.notesStale = true;
  view.panel.querySelector(".put-back-all").hidden = !edits.length;
  keepAddress();
  await view.started;
  if (of(edits, "o") !== of(before, "o")) {
    view.started = runProgram(view, sceneNumbers(view));
    return view.started;
  }
  view.module.ccall("LabSetEdits", null, ["string"], [edits.map(editLine).join("\n")]);
  if (of(edits, "w") !== of(before, "w")) view.module._LabReshape();
  view.module._glutPostRedisplay();
}

function bufferSize(canvas) {
  const box = canvas.getBoundingClientRect();
  return [Math.round(box.width * devicePixelRatio), Math.round(box.height * devicePixelRatio)];
}

// A hidden view keeps its buffer for when it shows again.
function fitBuffer(view) {
  const [width, height] = bufferSize(view.canvas);
  if (!width || !height || (width === view.canvas.width && height === view.canvas.height)) return;
  view.module.setCanvasSize(width, height);
  view.module._glutPostRedisplay();
}

const lines = (text) => text.split("\n").filter(Boolean);

const LISTS_READ = {
  opening: ["_LabOpeningCalls", "_LabOpeningNotes"],
  window: ["_LabWindowCalls", "_LabWindowNotes"],
  frame: ["_LabFrameCalls", "_LabFrameNotes"],
};

function frameDrawn(view) {
  const { module } = view;
  view.firstFrameMs ??= performance.now();
  // A list that has not changed stays the same array, so the panels can pass it by. Its notes
  // change only with its calls' names and order, or an edit: a frame's new numbers keep them.
  const read = (name) => module.UTF8ToString(module[name]());
  const name = (call) => call.slice(0, call.indexOf("("));
  for (const part of PARTS) {
    const [callsOf, notesOf] = LISTS_READ[part];
    const calls = view[`${part}Calls`];
    if (part === "opening" && calls.length) continue;
    const now = lines(read(callsOf));
    const same = now.length === calls.length && now.every((call, i) => call === calls[i]);
    if (!same) view[`${part}Calls`] = now;
    const sameNames = same || (now.length === calls.length && now.every((call, i) => name(call) === name(calls[i])));
    if (!sameNames || view.notesStale) view[`${part}Notes`] = readNotes(read(notesOf));
  }
  view.notesStale = false;
  view.canvas.setAttribute("aria-label", `${view.heading}: ${sceneWords(sceneNumbers(view))}`);
  drawAxes(view.axes, view.canvas, view.windowCalls, view.frameCalls, axesShown);
  showPanels();
  if (steppingAt()?.view === view) {
    const at = module._LabStepState() / Float64Array.BYTES_PER_ELEMENT;
    frameStepped(view, module.HEAPF64.subarray(at, at + 34));
  }
  mirrorFrame(view, currentZoom);
  if (view === views[0]) keepAddress();
}

// Only open panels follow the frames; with two views, the calls where they differ are marked
// on both. A list is shown again only when its calls or the other view's have changed.
function showPanels() {
  const drawn = views.filter((view) => view.module);
  let changed = false;
  for (const part of ["opening", "window", "frame"]) {
    const lists = drawn.map((view) => view[`${part}Calls`]);
    const shown = (view, list) =>
      list.shownNotes === view[`${part}Notes`] && list.shownFrom?.length === lists.length && list.shownFrom.every((calls, i) => calls === lists[i]);
    const stale = drawn.filter((view) => view.panel.open && !shown(view, view[`${part}List`]));
    if (!stale.length) continue;
    const marks = lists.length === 2 ? differences(...lists) : [[]];
    for (const view of stale) {
      const list = view[`${part}List`];
      list.shownFrom = lists;
      list.shownNotes = view[`${part}Notes`];
      showCalls(list, view[`${part}Calls`], marks[drawn.indexOf(view)], list.shownNotes);
      changed = true;
    }
  }
  if (!changed) return;
  showChosen();
  for (const view of drawn) keepTabStop(view.panel);
  explainNoise(drawn.filter((view) => view.panel.open).flatMap((view) => [view.openingList, view.windowList, view.frameList]));
}

function sceneNumbers(view) {
  const { module } = view;
  module._StoreSceneState();
  const at = module._SceneStateNumbers() / Float64Array.BYTES_PER_ELEMENT;
  return [...module.HEAPF64.subarray(at, at + SCENE_NUMBERS)];
}

function setScene(module, numbers) {
  module.HEAPF64.set(numbers, module._SceneStateNumbers() / Float64Array.BYTES_PER_ELEMENT);
  module._LoadSceneState();
  module._glutPostRedisplay();
}

// Every input goes to every view, through its own handlers.
function toAll(give) {
  for (const { module } of views) if (module) give(module);
}

// Whatever is pressed is said once let go, as the change it made to the scene.
const words = document.getElementById("words");
let before = null;

function say(text) {
  const line = document.createElement("p");
  line.textContent = text;
  words.replaceChildren(line);
}

function pressing() {
  if (views[0]?.module && !before) before = sceneNumbers(views[0]);
}

function letGo() {
  if (!before) return;
  say(changeWords(before, sceneNumbers(views[0])));
  before = null;
}

// The programs' GLUT listens to keys, mice and touches on the whole window; here the page
// gives the programs their input itself, the same to each, so none of it reaches GLUT. This
// runs first: the programs are loaded after.
for (const type of ["keydown", "keyup", "keypress", "mousedown", "mouseup", "mousemove", "mousewheel", "DOMMouseScroll",
  "touchstart", "touchmove", "touchend", "touchcancel"]) {
  window.addEventListener(type, (event) => {
    event.stopImmediatePropagation();
    if (type === "keydown") onKeyDown(event);
    if (type === "keyup" && event.key in ARROW_KEYS) letGo();
  }, { capture: true, passive: false });
}

// The arrows drive only on a view or the Drive buttons: elsewhere they scroll the page or walk
// the calls, and the frame being read stays as it is.
function onKeyDown(event) {
  if (inspectorKey(event) || walkCalls(event)) return;
  const key = ARROW_KEYS[event.key];
  if (!key || event.altKey || event.ctrlKey || event.metaKey) return;
  if (!document.activeElement?.closest("#views canvas, #drive-pad")) return;
  event.preventDefault();
  pressing();
  toAll((module) => module._LabSpecial(key));
}

// A drag on either view turns both: one pointer at a time, its buttons as GLUT's, at whole CSS
// pixels in the view's box, one degree each, as on the viewer's page. A second finger on the
// view ends the drag there, and the two pinch or spread: once one lifts, both views come as
// much closer as the fingers spread, to the nearest of Closer's steps.
let dragging = null;
let pinch = null;

function pointAt(event) {
  const box = dragging.canvas.getBoundingClientRect();
  return [Math.round(event.clientX - box.left), Math.round(event.clientY - box.top)];
}

function onPointerDown(event) {
  if (pinch) return;
  if (dragging) {
    if (event.pointerType === "touch" && dragging.touch && dragging.canvas === event.currentTarget) startPinch(event);
    return;
  }
  event.preventDefault();
  dragging = { pointer: event.pointerId, canvas: event.currentTarget, buttons: new Set([event.button]), touch: event.pointerType === "touch" };
  event.currentTarget.setPointerCapture(event.pointerId);
  const [x, y] = pointAt(event);
  dragging.last = [x, y];
  dragging.client = [event.clientX, event.clientY];
  toAll((module) => module._LabMouse(event.button, GLUT_DOWN, x, y));
}

function onPointerMove(event) {
  if (pinch?.fingers.has(event.pointerId)) pinch.fingers.set(event.pointerId, [event.clientX, event.clientY]);
  if (dragging?.pointer !== event.pointerId) return;
  const [x, y] = pointAt(event);
  dragging.last = [x, y];
  dragging.client = [event.clientX, event.clientY];
  // A mouse button pressed or let go while another is held comes as a move. WebKitGTK names a
  // held button in the moves after such a press too: only a change of its state is one.
  const down = event.button >= 0 && (event.buttons & (1 << [0, 2, 1][event.button])) !== 0;
  if (event.button >= 0 && down !== dragging.buttons.has(event.button)) {
    if (down) dragging.buttons.add(event.button);
    else dragging.buttons.delete(event.button);
    toAll((module) => module._LabMouse(event.button, down ? GLUT_DOWN : GLUT_UP, x, y));
    return;
  }
  toAll((module) => module._LabMotion(x, y));
}

// A lift, or a pointer the browser took away, lets go of every button held, where it was.
function onPointerEnd(event) {
  if (pinch?.fingers.has(event.pointerId)) {
    setZoom(ZOOMS.reduce((best, zoom) => (Math.abs(Math.log(zoom / pinch.to())) < Math.abs(Math.log(best / pinch.to())) ? zoom : best)));
    pinch = null;
    return;
  }
  if (dragging?.pointer !== event.pointerId) return;
  endDrag(event.type === "pointerup" ? pointAt(event) : dragging.last);
}

function endDrag([x, y]) {
  for (const button of dragging.buttons) toAll((module) => module._LabMouse(button, GLUT_UP, x, y));
  dragging = null;
}

function startPinch(event) {
  event.preventDefault();
  event.currentTarget.setPointerCapture(event.pointerId);
  const fingers = new Map([[dragging.pointer, dragging.client], [event.pointerId, [event.clientX, event.clientY]]]);
  endDrag(dragging.last);
  const spread = () => {
    const [[ax, ay], [bx, by]] = fingers.values();
    return Math.hypot(ax - bx, ay - by);
  };
  const from = spread();
  const zoom = currentZoom;
  pinch = { fingers, to: () => (zoom * spread()) / from };
}

// Closer: both views' canvases `zoom` times their frames' size, their middles shown. Each
// view's program takes the bigger buffer as a bigger window; the scene stays as it is.
const ZOOMS = [1, 2, 4];
let currentZoom = 1;

function setZoom(zoom) {
  currentZoom = zoom;
  stage.style.setProperty("--zoom", zoom);
  for (const button of document.querySelectorAll("#zoom-pad [data-zoom]")) button.setAttribute("aria-pressed", String(Number(button.dataset.zoom) === zoom));
}

function listenToDrags(canvas) {
  canvas.addEventListener("pointerdown", onPointerDown);
  canvas.addEventListener("pointermove", onPointerMove);
  for (const type of ["pointerup", "pointercancel", "lostpointercapture"]) canvas.addEventListener(type, onPointerEnd);
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());
}

// After a press of a control, the controls and both views in the window.
function keepInSight() {
  const box = stage.getBoundingClientRect();
  if (box.top < 0 || box.bottom > innerHeight) stage.scrollIntoView({ block: "start" });
}

function listenToButtons() {
  const press = (act) => () => {
    pressing();
    act();
    letGo();
    keepInSight();
  };
  for (const button of document.querySelectorAll("#controls [data-key]")) {
    button.addEventListener("click", press(() => toAll((module) => module._LabSpecial(Number(button.dataset.key)))));
  }
  for (const button of document.querySelectorAll("#controls [data-turn]")) {
    const [dx, dy] = button.dataset.turn.split(",").map(Number);
    button.addEventListener("click", press(() => toAll((module) => module._TurnView(dx, dy))));
  }
  for (const button of document.querySelectorAll("#zoom-pad [data-zoom]")) {
    button.addEventListener("click", () => {
      setZoom(Number(button.dataset.zoom));
      keepInSight();
    });
  }
  document.getElementById("axes").addEventListener("click", (event) => {
    axesShown = !axesShown;
    event.currentTarget.setAttribute("aria-pressed", String(axesShown));
    for (const view of views) drawAxes(view.axes, view.canvas, view.windowCalls, view.frameCalls, axesShown);
    keepInSight();
  });
  const lookForShown = document.getElementById("look-for");
  document.getElementById("guide-pose").addEventListener("click", () => {
    toAll((module) => setScene(module, chosen.pose));
    lookForShown.innerHTML = lookFor;
    say(`In the guide's pose. ${lookForShown.textContent}`);
    keepInSight();
  });
  document.getElementById("start").addEventListener("click", () => {
    toAll((module) => setScene(module, new Array(SCENE_NUMBERS).fill(0)));
    say("At the start.");
    keepInSight();
  });
  document.getElementById("show-answer").addEventListener("click", async () => {
    answered.add(chosen.name);
    await choose(chosen);
    document.getElementById("patch").focus();
  });
  // To the controls, the next stop after it The guide's pose; the address stays the experiment's.
  document.getElementById("skip").addEventListener("click", (event) => {
    event.preventDefault();
    stage.focus({ preventScroll: true });
    stage.scrollIntoView({ block: "start" });
  });
}

// Another experiment, chosen in the list or by the browser's Back, comes without a reload: the
// view as written and its scene stay, and the focus goes to the pose, the title in sight. An
// address with a state, pasted in, brings that state.
window.addEventListener("hashchange", async () => {
  const experiment = chosenInAddress();
  const withState = location.hash.includes("?");
  if (experiment === chosen && !withState) return;
  if (experiment !== chosen) {
    document.getElementById("title").scrollIntoView({ block: "start" });
    document.getElementById("guide-pose").focus();
    say(experiment.title);
  }
  if (withState) await openAddress();
  else await choose(experiment);
});

// The state the address holds, each part checked against the views' own calls: what cannot be
// used is left out and said.
async function openAddress() {
  const address = readAddress(location.hash, names);
  const experiment = experiments.find((e) => e.name === address.name) ?? asWritten;
  const asked = [...address.edits.keys(), address.step?.program];
  if (experiment.exercise && asked.includes(experiment.name)) answered.add(experiment.name);
  await choose(experiment);
  const shown = [...views];
  await Promise.all(shown.map((view) => view.started));
  if (address.scene) for (const view of shown) setScene(view.module, address.scene);
  const problems = [...address.problems];
  for (const view of shown) {
    const edits = (address.edits.get(view.program) ?? []).filter((edit) => {
      const why = editRefusal(view, edit);
      if (why) problems.push(`${view.heading}: the change "${editLine(edit)}": ${why}`);
      return !why;
    });
    if (edits.length || view.edits.length) await setEdits(view, edits);
  }
  const stepped = shown.find((view) => view.program === address.step?.program);
  if (stepped) {
    // The step is a place in the frame as edited: once the edited frame is drawn.
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    stepTo(stepped, address.step.at);
  }
  const told = document.getElementById("address-problems");
  told.textContent = problems.length ? `The address asked for what the lab could not use, so it opened without: ${problems.join("; ")}.` : "";
  if (problems.length) say(told.textContent);
}

// Why `edit` from an address cannot be made to `view`'s program, or "": its call must be in its
// list, and a value one the call's argument may take.
function editRefusal(view, edit) {
  const part = PARTS.find((p) => LIST_LETTERS[p] === edit.list);
  const at = view[`${part}Notes`].findIndex((note) => note.index === edit.index);
  if (at < 0) return "no such call";
  if (edit.kind !== "a") return "";
  const [name, args] = parts(view[`${part}Calls`][at]);
  if (edit.arg >= args.length) return "no such argument";
  return refusal(name, edit.arg, edit.value, argValues(name, args));
}

// The address follows the state, a moment after it settles, without a history entry of its own;
// the program as written alone, untouched, keeps its plain address.
let addressTimer = null;
function keepAddress() {
  clearTimeout(addressTimer);
  addressTimer = setTimeout(writeAddressNow, 300);
}

function writeAddressNow() {
  clearTimeout(addressTimer);
  if (!chosen || !views[0]?.module) return;
  const step = steppingAt();
  const hash = writeAddress({
    name: chosen.name,
    scene: sceneNumbers(views[0]),
    edits: new Map(views.map((view) => [view.program, view.edits])),
    step: step && views.includes(step.view) ? { program: step.view.program, at: step.at } : null,
  });
  if (hash === location.hash || (!location.hash && hash === `#${asWritten.name}`)) return;
  history.replaceState(history.state, "", hash);
}

// Copy link: the address as it is now, to the clipboard; where the page may not write there (an
// address other than https or localhost), in a field, selected, to copy by hand.
async function copyLink() {
  writeAddressNow();
  const field = document.getElementById("link-text");
  try {
    await navigator.clipboard.writeText(location.href);
    field.hidden = true;
    say("The link is copied.");
  } catch {
    field.hidden = false;
    field.value = location.href;
    field.focus();
    field.select();
    say("The link is selected in the field: copy it from there.");
  }
}

startInspector({ edit: setEdits, step: (view, at) => {
  view.module._LabSetStep(at);
  view.module._glutPostRedisplay();
  keepAddress();
} });
listExperiments();
listenToButtons();
document.getElementById("copy-link").addEventListener("click", copyLink);
document.addEventListener("toggle", showPanels, true);
await openAddress();
// For the tests and the benchmark, and for anyone curious in the console: `drawFrame` draws a
// frame of each view now, as GLUT's redisplay would.
const drawFrame = () => {
  for (const view of views) {
    view.module._LabRedraw();
    frameDrawn(view);
  }
};
window.lab = { views, sceneNumbers, drawFrame, ready: true };
