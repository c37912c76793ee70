// The lab's page, lab/ beside the viewer's, as its tests see it: the experiments it knows (the
// build wrote them from the guide), its address for each, and what the tests run in it.
import assert from "node:assert/strict";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { pageDir } from "./browser_page.mjs";

// The program as written first, then each experiment with a patch.
export const { experiments } = await import(pathToFileURL(join(pageDir, "lab/experiments.js")).href);
export const asWritten = experiments[0];
export const patched = experiments.slice(1);

// The scene numbers' order, the scene's own: record_x and record_y are the finished drags
// across and down, in pixels (degrees).
export const RECORD_X = 4;
export const RECORD_Y = 5;

// The lab on the server at `url`: one experiment beside the program as written, or the program
// alone.
export const labUrl = (url, name) => `${url}lab/${name === asWritten.name ? "" : `#${name}`}`;

// The views an experiment opens with: an exercise shows its answer's only when asked for.
export const viewCount = (name) => (name === asWritten.name || experiments.find((e) => e.name === name).exercise ? 1 : 2);

// Run in the lab: true once its `count` views have each drawn a frame.
export function labStarted(count) {
  return window.lab?.ready && lab.views.length === count && lab.views.every((view) => view.frameCalls.length > 0);
}

// The windows the lab must show its controls and both views in after a press of a control.
export const WINDOWS = [
  { name: "a large desktop", width: 1920, height: 1080 },
  { name: "a laptop", width: 1366, height: 768 },
  { name: "a small laptop", width: 1280, height: 800 },
  { name: "a phone upright", width: 412, height: 823, phone: true },
  { name: "a phone on its side", width: 844, height: 390, phone: true },
];

// Run in the lab: whether its views and controls are all inside the window.
export function inSight() {
  return [...lab.views.map((view) => view.canvas), document.getElementById("controls")].every((element) => {
    const box = element.getBoundingClientRect();
    return box.width > 0 && box.top >= 0 && box.left >= 0 && box.bottom <= innerHeight && box.right <= innerWidth;
  });
}

// Run in the lab: each view's scene numbers.
export function viewNumbers() {
  return lab.views.map((view) => lab.sceneNumbers(view));
}

// Run in the lab: the middle of the control named `name`, in the window.
export function buttonCentre(name) {
  const button = [...document.querySelectorAll("button")].find((b) => (b.ariaLabel ?? b.textContent) === name);
  const box = button.getBoundingClientRect();
  return [box.x + box.width / 2, box.y + box.height / 2];
}

// The pixels in which two pictures of the same size differ.
export function differingPixels([a, b]) {
  assert.deepEqual([a.width, a.height], [b.width, b.height], "the views' sizes");
  let count = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    if (a.data[i] !== b.data[i] || a.data[i + 1] !== b.data[i + 1] || a.data[i + 2] !== b.data[i + 2]) count++;
  }
  return count;
}
