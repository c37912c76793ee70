// The lab: the experiment named in the address (#swapped), or the program as written alone,
// each view a real instance of the program on its own canvas. The page gives every input to
// every view's own handlers, in the same order with the same numbers, so the views hold the
// same scene; it shows each view's calls after each frame.
import { drawAxes } from "./axes.js";
import { experiments, guide } from "./experiments.js";
import { differences, explainNoise, followFocus, keepTabStop, nextDifference, showCalls, walkCalls } from "./calls_panel.js";

const GLUT_DOWN = 0;
const GLUT_UP = 1;
const ARROW_KEYS = { ArrowLeft: 100, ArrowUp: 101, ArrowRight: 102, ArrowDown: 103 };
const SCENE_NUMBERS = 11;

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
const chosenInAddress = () => experiments.find((e) => `#${e.name}` === location.hash) ?? asWritten;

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
  const canvas = section.querySelector("canvas");
  const view = {
    heading,
    section,
    canvas,
    axes: section.querySelector(".axes"),
    panel,
    openingList: panel.querySelector(".opening-calls"),
    windowList: panel.querySelector(".window-calls"),
    frameList: panel.querySelector(".frame-calls"),
    openingCalls: [],
    windowCalls: [],
    frameCalls: [],
  };
  started.set(program, view);
  view.started = (async () => {
    [canvas.width, canvas.height] = bufferSize(canvas);
    const { default: start } = await import(`./${program}.js`);
    view.module = await start({
      canvas,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      postMainLoop: () => frameDrawn(view),
    });
    new ResizeObserver(() => fitBuffer(view)).observe(canvas);
    listenToDrags(canvas);
  })();
  return view;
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

function frameDrawn(view) {
  const { module } = view;
  view.firstFrameMs ??= performance.now();
  // A list that has not changed stays the same array, so the panels can pass it by.
  const kept = (calls, text) => {
    const now = lines(text);
    return now.length === calls.length && now.every((call, i) => call === calls[i]) ? calls : now;
  };
  if (!view.openingCalls.length) view.openingCalls = lines(module.UTF8ToString(module._LabOpeningCalls()));
  view.windowCalls = kept(view.windowCalls, module.UTF8ToString(module._LabWindowCalls()));
  view.frameCalls = kept(view.frameCalls, module.UTF8ToString(module._LabFrameCalls()));
  view.canvas.setAttribute("aria-label", `${view.heading}: ${sceneWords(sceneNumbers(view))}`);
  drawAxes(view.axes, view.canvas, view.windowCalls, view.frameCalls, axesShown);
  showPanels();
}

// Only open panels follow the frames; with two views, the calls where they differ are marked
// on both. A list is shown again only when its calls or the other view's have changed.
function showPanels() {
  const drawn = views.filter((view) => view.module);
  let changed = false;
  for (const part of ["opening", "window", "frame"]) {
    const lists = drawn.map((view) => view[`${part}Calls`]);
    const shown = (list) => list.shownFrom?.length === lists.length && list.shownFrom.every((calls, i) => calls === lists[i]);
    const stale = drawn.filter((view) => view.panel.open && !shown(view[`${part}List`]));
    if (!stale.length) continue;
    const marks = lists.length === 2 ? differences(...lists) : [[]];
    for (const view of stale) {
      const list = view[`${part}List`];
      list.shownFrom = lists;
      showCalls(list, view[`${part}Calls`], marks[drawn.indexOf(view)]);
      changed = true;
    }
  }
  if (!changed) return;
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
  if (walkCalls(event)) return;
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
// view as written and its scene stay, and the focus goes to the pose, the title in sight.
window.addEventListener("hashchange", () => {
  const experiment = chosenInAddress();
  if (experiment === chosen) return;
  document.getElementById("title").scrollIntoView({ block: "start" });
  document.getElementById("guide-pose").focus();
  say(experiment.title);
  choose(experiment);
});

listExperiments();
listenToButtons();
document.addEventListener("toggle", showPanels, true);
await choose(chosenInAddress());
// For the tests and the benchmark, and for anyone curious in the console: `drawFrame` draws a
// frame of each view now, as GLUT's redisplay would.
const drawFrame = () => {
  for (const view of views) {
    view.module._LabRedraw();
    frameDrawn(view);
  }
};
window.lab = { views, sceneNumbers, drawFrame, ready: true };
