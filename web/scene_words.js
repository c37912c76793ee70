// Words for what the picture shows, made from the scene's eleven numbers in the order the
// program stores them: the drag's anchor (x, y), the drag in progress (x, y), the drags' totals
// (x, y), the car's place (x, z), its steering heading, its wheels' spin and its body's heading.
// Angles are degrees; a drag's pixels are degrees too. The page loads this as a plain script;
// the tests import it.
//
// Every angle here is a whole or half degree (a drag moves whole degrees, a steer half ones),
// and is said exactly; a distance is said to a tenth of a car length. The same quantity reads
// the same in the sentence and in a press's few words.
"use strict";

// In [0, 360), and in (-180, 180], exactly: the sums are whole or half degrees.
const turn = (degrees) => ((degrees % 360) + 360) % 360;
const signed = (degrees) => 180 - turn(180 - degrees);

// "half a degree", "1 degree", "1.5 degrees": a speech synthesiser reads "1°" as "one degrees".
function degrees(angle) {
  const size = Math.abs(angle);
  if (size === 0.5) return "half a degree";
  return `${size} degree${size === 1 ? "" : "s"}`;
}

// "30 degrees left", for a positive angle.
const degreesWay = (angle, positive, negative) => `${degrees(angle)} ${angle > 0 ? positive : negative}`;

// The side of the car in view, from the angle round it (0 its left, 90 its front), as the
// nearest of its four sides and how far from it toward the next: "its left, 15 degrees to
// the front". Halfway between two sides is their corner: "its front left".
const SIDES = ["left", "front", "right", "back"];
const CORNERS = ["front left", "front right", "back right", "back left"];
function sideWords(around) {
  const nearest = Math.round(around / 90);
  const off = around - nearest * 90;
  if (Math.abs(off) === 45) return `its ${CORNERS[(nearest + (off > 0 ? 0 : 3)) % 4]}`;
  const side = `its ${SIDES[nearest % 4]}`;
  return off === 0 ? side : `${side}, ${degrees(off)} to the ${SIDES[(nearest + (off > 0 ? 1 : 3)) % 4]}`;
}

// How far above (positive) or below the car's own level it is seen.
function heightWords(height) {
  if (height === 0) return "at its own height";
  if (Math.abs(height) === 90) return `from straight ${height > 0 ? "above" : "below"}`;
  return `from ${degreesWay(height, "above", "below")}`;
}

// Where the car is seen from: the view, made of the drags' totals and the one in progress, and
// the body's heading, which turns the side seen as the view does.
function viewOf(numbers) {
  const [, , dragX, dragY, totalX, totalY, , , , , heading] = numbers;
  // The view turns the world about x by `tilt` after turning it about y by the horizontal drag;
  // the body turns by its heading on top of that. A tilt past the vertical shows the car upside
  // down and from the other side, which is a turn of 180 degrees more.
  const tilt = turn(dragY + totalY);
  const upsideDown = tilt > 90 && tilt < 270;
  const height = signed(upsideDown ? 180 - tilt : tilt);
  const side = sideWords(turn(dragX + totalX + heading + (upsideDown ? 180 : 0)));
  return { upsideDown, side, height: heightWords(height), overhead: Math.abs(height) === 90 };
}

// How far the car stands from its start, "2.5 car lengths" and `after` (a car length is 4
// units), or `atStart`.
function distanceWords(x, z, after, atStart) {
  const lengths = (Math.hypot(x, z) / 4).toFixed(1);
  if (lengths === "0.0") return atStart;
  return `${lengths} car length${lengths === "1.0" ? "" : "s"} ${after}`;
}

// The body's heading against the start, and the wheels' against the body.
const turnedWords = (heading) => {
  const facing = signed(heading);
  if (facing === 0) return "not turned";
  return Math.abs(facing) === 180 ? "turned half a circle" : `turned ${degreesWay(facing, "left", "right")}`;
};
const wheelWords = (steering, heading) => {
  const angle = signed(steering - heading);
  return angle === 0 ? "straight" : degreesWay(angle, "left", "right");
};

// The whole sentence: what the picture shows, read when asked for. Short, as it is read at
// load and whenever the picture gets the focus.
function sceneWords(numbers) {
  const [, , , , , , x, z, steering, , heading] = numbers;
  const view = viewOf(numbers);
  const from = view.overhead ? view.height : `from ${view.side}, ${view.height}`;
  return (
    `The car${view.upsideDown ? ", upside down," : ""} seen ${from}: ${turnedWords(heading)}, ` +
    `front wheels ${wheelWords(steering, heading)}, ${distanceWords(x, z, "from its start", "at its start")}.`
  );
}

// A few words for what a press (or a button or key held, or a drag) changed, from the scene's
// numbers before and after it: what moved, and where that leaves the view or the car. Two
// presses in a row never leave the same words (a screen reader passes over a message equal
// to the one before), and a run of them is summed as where it ended. A drag to the right
// shows the car from further left, one down from higher up.
function changeWords(before, after) {
  const [, , dragX, dragY, totalX, totalY, x, z, steering, spin, heading] = after;
  const [, , dragX0, dragY0, totalX0, totalY0, x0, z0, steering0, spin0] = before;
  const said = [];
  const round = dragX + totalX - dragX0 - totalX0;
  const up = dragY + totalY - dragY0 - totalY0;
  if (round || up) {
    const moves = [];
    if (round) moves.push(round > 0 ? "Further left" : "Further right");
    if (up) moves.push(up > 0 ? "higher" : "lower");
    const view = viewOf(after);
    const flipped = view.upsideDown !== viewOf(before).upsideDown;
    const parts = [moves.join(" and ").replace(/^./, (first) => first.toUpperCase())];
    if (flipped) parts.push(view.upsideDown ? "now upside down" : "now the right way up");
    else if (view.upsideDown) parts.push("upside down");
    // The side turns over with the picture.
    if ((round || flipped) && !view.overhead) parts.push(view.side);
    if (up) parts.push(view.height);
    said.push(parts.join(", "));
  }
  if (x !== x0 || z !== z0) {
    // The steps taken, forward less back, count on with every press: the distance alone can
    // stay the same from one step to the next (a step across the way to the start).
    const steps = Math.round(spin / 20);
    const step = `step ${steps < 0 ? "minus " : ""}${Math.abs(steps)}`;
    said.push(`${spin < spin0 ? "Back" : "Forward"}, ${step}, ${distanceWords(x, z, "away", "at the start")}`);
  } else if (steering !== steering0) {
    said.push(`Wheels ${wheelWords(steering, heading)}`);
  }
  return said.length ? `${said.join(". ")}.` : "No change.";
}

if (typeof module === "object") module.exports = { sceneWords, changeWords };
