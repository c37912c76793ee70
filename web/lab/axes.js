// The guide's world axes and origin mark over a view, from the numbers its program drew the
// last frame with: the box its window-size callback gave glOrtho, and the view's turn, the
// calls of the frame from its glLoadIdentity to the push into the car frame. Drawn as SVG over
// the program's canvas, so that it is sharp however close the view is.

// As the guide's pictures draw them: x red, y green, z blue, 2.2 units long, each letter just
// beyond its end.
const AXES = [
  ["x", "rgb(230, 26, 26)", [1, 0, 0]],
  ["y", "rgb(26, 153, 26)", [0, 1, 0]],
  ["z", "rgb(26, 51, 230)", [0, 0, 1]],
];
const LENGTH = 2.2;
const LETTER_AT = 2.5;

const numbers = (call) => call.slice(call.indexOf("(") + 1, -1).split(", ").map(Number);

function rotate([x, y, z], [angle, ax, ay, az]) {
  const norm = Math.hypot(ax, ay, az);
  const [ux, uy, uz] = [ax / norm, ay / norm, az / norm];
  const [c, s] = [Math.cos((angle * Math.PI) / 180), Math.sin((angle * Math.PI) / 180)];
  const dot = (ux * x + uy * y + uz * z) * (1 - c);
  return [
    x * c + (uy * z - uz * y) * s + ux * dot,
    y * c + (uz * x - ux * z) * s + uy * dot,
    z * c + (ux * y - uy * x) * s + uz * dot,
  ];
}

const MOVES = {
  glRotatef: rotate,
  glTranslatef: ([x, y, z], [dx, dy, dz]) => [x + dx, y + dy, z + dz],
  glScalef: ([x, y, z], [sx, sy, sz]) => [x * sx, y * sy, z * sz],
};

// Where a point of the world lands in a view `width` x `height` CSS pixels, as a function.
function projection(windowCalls, frameCalls, width, height) {
  const [left, right, bottom, top] = numbers(windowCalls.find((call) => call.startsWith("glOrtho(")));
  const push = frameCalls.indexOf("glPushMatrix()");
  const turns = frameCalls.slice(frameCalls.lastIndexOf("glLoadIdentity()", push) + 1, push);
  return (point) => {
    // The last call given is the first done to a vertex.
    const [x, y] = turns.reduceRight((at, call) => MOVES[call.slice(0, call.indexOf("("))]?.(at, numbers(call)) ?? at, point);
    return [((x - left) / (right - left)) * width, ((top - y) / (top - bottom)) * height];
  };
}

const SVG = "http://www.w3.org/2000/svg";
const make = (svg, name, attributes) => {
  const element = svg.appendChild(document.createElementNS(SVG, name));
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
  return element;
};

// Draws the axes in `svg`, laid over the program's `canvas`, for the view whose calls are
// given; hides them when not `shown`.
export function drawAxes(svg, canvas, windowCalls, frameCalls, shown) {
  const hidden = !shown || !frameCalls.includes("glPushMatrix()");
  svg.toggleAttribute("hidden", hidden);
  if (hidden) return;
  const [width, height] = [canvas.width / devicePixelRatio, canvas.height / devicePixelRatio];
  svg.setAttribute("viewBox", `0 0 ${width} ${height}`);
  if (!svg.firstChild) {
    for (const [name, colour] of AXES) {
      make(svg, "line", { stroke: colour, "stroke-width": 2 });
      make(svg, "text", { fill: colour, "font-size": 14, "font-weight": "bold", "text-anchor": "middle", "dominant-baseline": "middle" }).textContent = name;
    }
    make(svg, "circle", { r: 5, fill: "none", stroke: "black", "stroke-width": 2 });
  }
  const at = projection(windowCalls, frameCalls, width, height);
  const [x0, y0] = at([0, 0, 0]);
  AXES.forEach(([, , direction], i) => {
    const [x1, y1] = at(direction.map((d) => d * LENGTH));
    const [tx, ty] = at(direction.map((d) => d * LETTER_AT));
    const [line, text] = [svg.children[2 * i], svg.children[2 * i + 1]];
    Object.entries({ x1: x0, y1: y0, x2: x1, y2: y1 }).forEach(([key, value]) => line.setAttribute(key, value));
    text.setAttribute("x", tx);
    text.setAttribute("y", ty);
  });
  // The origin: a ring round the point all three start from.
  svg.lastChild.setAttribute("cx", x0);
  svg.lastChild.setAttribute("cy", y0);
}
