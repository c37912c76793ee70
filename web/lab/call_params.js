// What each argument of the calls the program makes is, by the OpenGL and GLUT references' names:
// how it is edited (a number with a step that suits it, or a choice of GL's values) and which
// values are refused, so that nothing typed can stall or break a view.

// The largest number either way: beyond it no picture means anything, and a float loses its
// tenths.
const HUGE = 1e6;

const length = { step: 0.1 };
const colour = { step: 0.1, min: 0, max: 1 };
const degrees = { step: 1 };
const pixels = { step: 1, whole: true, min: -8192, max: 8192 };
const size = { step: 1, whole: true, min: 0, max: 8192 };
const windowSize = { step: 1, whole: true, min: 1, max: 4096 };
// More than a few hundred sides or rings makes each of the four wheels tens of thousands of
// faces a frame.
const count = { step: 1, whole: true, min: 1, max: 500 };

// The values a mode, capability or mask may take, as GL's numbers, each named as the lab's
// list writes it: all ten primitives, and the capabilities WebGL has.
const choices = (...named) => ({ choices: named.map(([name, value]) => ({ name, value })) });
const modes = choices(
  ["GL_POLYGON", 9], ["GL_TRIANGLE_FAN", 6], ["GL_TRIANGLES", 4], ["GL_TRIANGLE_STRIP", 5], ["GL_QUADS", 7],
  ["GL_QUAD_STRIP", 8], ["GL_LINE_LOOP", 2], ["GL_LINE_STRIP", 3], ["GL_LINES", 1], ["GL_POINTS", 0],
);
const matrixModes = choices(["GL_MODELVIEW", 0x1700], ["GL_PROJECTION", 0x1701]);
const clearMasks = choices(
  ["GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT", 0x4100], ["GL_COLOR_BUFFER_BIT", 0x4000], ["GL_DEPTH_BUFFER_BIT", 0x100], ["0", 0],
);
const capabilities = choices(
  ["GL_DEPTH_TEST", 0x0b71], ["GL_CULL_FACE", 0x0b44], ["GL_BLEND", 0x0be2], ["GL_DITHER", 0x0bd0],
  ["GL_SCISSOR_TEST", 0x0c11], ["GL_STENCIL_TEST", 0x0b90],
);
const displayModes = choices(
  ["GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH | GLUT_STENCIL", 2 | 16 | 32],
  ["GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH", 2 | 16],
  ["GLUT_RGB | GLUT_DOUBLE", 2],
  ["GLUT_RGB | GLUT_DEPTH", 16],
);

const params = (kind, ...names) => names.map((name) => ({ name, ...kind }));
const PARAMS = {
  glVertex3f: params(length, "x", "y", "z"),
  glColor3f: params(colour, "red", "green", "blue"),
  glClearColor: params(colour, "red", "green", "blue", "alpha"),
  glRotatef: [...params(degrees, "angle"), ...params(length, "x", "y", "z")],
  glTranslatef: params(length, "x", "y", "z"),
  glScalef: params(length, "x", "y", "z"),
  glOrtho: params(length, "left", "right", "bottom", "top", "nearVal", "farVal"),
  glViewport: [...params(pixels, "x", "y"), ...params(size, "width", "height")],
  glutSolidTorus: [...params(length, "innerRadius", "outerRadius"), ...params(count, "nsides", "rings")],
  glutInitWindowSize: params(windowSize, "width", "height"),
  glBegin: params(modes, "mode"),
  glMatrixMode: params(matrixModes, "mode"),
  glClear: params(clearMasks, "mask"),
  glEnable: params(capabilities, "cap"),
  glutInitDisplayMode: params(displayModes, "mode"),
  glutCreateWindow: [{ name: "title", text: true }],
};

// The parameters of the call named `name`, one for each argument: {name, step, min, max,
// whole} for a number, {name, choices} for a GL value, {name, text} for a string.
export const paramsOf = (name) => PARAMS[name] ?? [];

// Pairs of a call's arguments that must differ: a box with no width, height or depth.
const APART = { glOrtho: [[0, 1], [2, 3], [4, 5]] };

// Why the value `value` (a number, or NaN for no number) cannot be argument `at` of the call
// named `name` whose arguments are now `args` (numbers), or "" if it can.
export function refusal(name, at, value, args) {
  const param = paramsOf(name)[at];
  if (!param || param.text) return "This cannot be changed here.";
  if (param.choices) return param.choices.some((choice) => choice.value === value) ? "" : "Choose one of the values listed.";
  if (!Number.isFinite(value)) return "Not a number.";
  if (Math.abs(value) > HUGE) return `Too large: at most ${HUGE} either way.`;
  if (param.whole && !Number.isInteger(value)) return "A whole number is needed here.";
  if (param.min !== undefined && value < param.min) return `At least ${param.min}.`;
  if (param.max !== undefined && value > param.max) return `At most ${param.max}.`;
  for (const pair of APART[name] ?? []) {
    const other = pair[0] === at ? pair[1] : pair[1] === at ? pair[0] : -1;
    if (other >= 0 && args[other] === value) return `It must differ from ${paramsOf(name)[other].name}, or the box has no size.`;
  }
  return "";
}

// The numbers the arguments `args` of the call named `name` are, as they are shown: a GL value
// by its name, or the number written.
export const argValues = (name, args) =>
  args.map((text, j) => paramsOf(name)[j]?.choices?.find((choice) => choice.name === text)?.value ?? Number(text));
