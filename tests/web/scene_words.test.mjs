// The words for the picture, over the angles where they change: the sides' boundaries, turns
// past 360 and below 0, views from above, below and upside down, and the car's own turns; and
// the few words a press leaves, over runs of presses as the program makes them.
import assert from "node:assert/strict";
import { test } from "node:test";
import { changeWords, sceneWords } from "../../web/scene_words.js";

// The scene's numbers in the program's order, from what the case sets.
function scene({ dragX = 0, dragY = 0, totalX = 0, totalY = 0, x = 0, z = 0, steering = 0, spin = 80, heading = 0 }) {
  return [123, 456, dragX, dragY, totalX, totalY, x, z, steering, spin, heading];
}

const START = ": not turned, front wheels straight, at its start.";

test("the side and height seen", () => {
  const table = [
    [{}, "seen from its left, at its own height"],
    // The nearest of the four sides, and how far toward the next; halfway is a corner.
    [{ totalX: 22 }, "seen from its left, 22 degrees to the front,"],
    [{ totalX: 23 }, "seen from its left, 23 degrees to the front,"],
    [{ totalX: 45 }, "seen from its front left,"],
    [{ totalX: 22.5 }, "seen from its left, 22.5 degrees to the front,"],
    [{ totalX: -22 }, "seen from its left, 22 degrees to the back,"],
    [{ totalX: -45 }, "seen from its back left,"],
    [{ totalX: 67 }, "seen from its front, 23 degrees to the left,"],
    [{ totalX: 89.5 }, "seen from its front, half a degree to the left,"],
    [{ totalX: 90 }, "seen from its front,"],
    [{ totalX: 91 }, "seen from its front, 1 degree to the right,"],
    [{ totalX: 135 }, "seen from its front right,"],
    [{ totalX: 180 }, "seen from its right,"],
    [{ totalX: 225 }, "seen from its back right,"],
    [{ totalX: 270 }, "seen from its back,"],
    [{ totalX: 315 }, "seen from its back left,"],
    [{ totalX: 337 }, "seen from its left, 23 degrees to the back,"],
    [{ totalX: 359 }, "seen from its left, 1 degree to the back,"],
    // Past 360 and below 0, and a drag in progress on top of the totals.
    [{ totalX: 450 }, "seen from its front,"],
    [{ totalX: -270 }, "seen from its front,"],
    [{ totalX: -3600 + 180 }, "seen from its right,"],
    [{ dragX: 60, totalX: 30 }, "seen from its front,"],
    // The body's heading turns the side seen as the view does, by half degrees too.
    [{ heading: 90, steering: 90 }, "seen from its front,"],
    [{ totalX: 45, heading: -45, steering: -45 }, "seen from its left,"],
    [{ heading: 0.5, steering: 0.5 }, "seen from its left, half a degree to the front,"],
    // Height: a drag down shows the car from above, said in degrees.
    [{ totalY: 1 }, "seen from its left, from 1 degree above"],
    [{ totalY: 15 }, "seen from its left, from 15 degrees above"],
    [{ totalY: 89 }, "seen from its left, from 89 degrees above"],
    [{ totalY: 90 }, "seen from straight above:"],
    [{ totalY: -90 }, "seen from straight below:"],
    [{ totalY: 270 }, "seen from straight below:"],
    [{ totalY: -30, totalX: 90 }, "seen from its front, from 30 degrees below"],
    [{ totalY: 360 + 45 }, "seen from its left, from 45 degrees above"],
    [{ dragY: -20, totalY: -40 }, "seen from its left, from 60 degrees below"],
    // Past the vertical the picture is upside down and shows the other side.
    [{ totalY: 91 }, "The car, upside down, seen from its right, from 89 degrees above"],
    [{ totalY: 180 }, "The car, upside down, seen from its right, at its own height"],
    [{ totalY: 200, totalX: 90 }, "The car, upside down, seen from its back, from 20 degrees below"],
    [{ totalY: -135, totalX: 45 }, "The car, upside down, seen from its back right, from 45 degrees below"],
    [{ totalY: 269 }, "The car, upside down, seen from its right, from 89 degrees below"],
  ];
  for (const [numbers, words] of table) {
    const said = sceneWords(scene(numbers));
    assert.ok(said.includes(words), `${JSON.stringify(numbers)}: ${said}`);
    assert.equal(said.includes("upside down"), words.includes("upside down"), JSON.stringify(numbers));
  }
});

test("the car's heading, its front wheels and how far it went", () => {
  const table = [
    [{}, START],
    [{ heading: 30, steering: 30 }, ": turned 30 degrees left, front wheels straight,"],
    // Half a degree is one press of a steering key, and is said.
    [{ heading: -0.5, steering: -0.5 }, ": turned half a degree right,"],
    [{ heading: 1.5, steering: 1.5 }, ": turned 1.5 degrees left,"],
    [{ heading: 1, steering: 1 }, ": turned 1 degree left,"],
    [{ heading: 390, steering: 390 }, ": turned 30 degrees left,"],
    [{ heading: -330, steering: -330 }, ": turned 30 degrees left,"],
    [{ heading: 180, steering: 180 }, ": turned half a circle,"],
    [{ heading: -180, steering: -180 }, ": turned half a circle,"],
    [{ heading: 181, steering: 181 }, ": turned 179 degrees right,"],
    [{ steering: 5 }, ": not turned, front wheels 5 degrees left,"],
    [{ steering: -0.5 }, "front wheels half a degree right,"],
    [{ heading: 30, steering: 25 }, "front wheels 5 degrees right,"],
    [{ heading: 350, steering: 10 }, "front wheels 20 degrees left,"],
    // Four units are a car length, said to a tenth; the view plays no part.
    [{ x: -0.25 }, ", 0.1 car lengths from its start."],
    [{ x: -4, totalX: 90 }, ", 1.0 car length from its start."],
    [{ x: 3, z: -4 }, ", 1.3 car lengths from its start."],
    [{ x: 0.1 }, ", at its start."],
  ];
  for (const [numbers, words] of table) {
    const said = sceneWords(scene(numbers));
    assert.ok(said.includes(words), `${JSON.stringify(numbers)}: ${said}`);
  }
});

test("the whole sentence", () => {
  assert.equal(
    sceneWords(scene({ totalX: 50, totalY: 20, heading: 30, steering: 25, x: -5 })),
    "The car seen from its front, 10 degrees to the left, from 20 degrees above: turned 30 degrees left, " +
      "front wheels 5 degrees right, 1.3 car lengths from its start.",
  );
});

// The program's own handling of a press: the arrow keys as it steps the car (its floats
// stored as floats), and the Turn view buttons as they add to the drags' totals.
function press(numbers, key) {
  const [, , , , , , x, z, steering, spin, heading] = numbers;
  const next = [...numbers];
  const theta = (steering * Math.PI) / 180;
  const step = { Up: 1, Down: -1 }[key];
  if (step) {
    next[6] = Math.fround(x - step * 0.25 * Math.cos(theta));
    next[7] = Math.fround(z + step * 0.25 * Math.sin(theta));
    next[9] = spin + step * 20;
    next[10] = steering;
  }
  if (key === "Left" || key === "Right") next[8] = steering + (key === "Left" ? 0.5 : -0.5);
  const turn = { "further left": [15, 0], "further right": [-15, 0], higher: [0, 15], lower: [0, -15] }[key];
  if (turn) [next[4], next[5]] = [numbers[4] + turn[0], numbers[5] + turn[1]];
  return next;
}

// Presses from a scene, and the words each leaves.
function pressesFrom(start, keys) {
  let numbers = scene({ spin: 0, ...start });
  return keys.map((key) => {
    const after = press(numbers, key);
    const said = changeWords(numbers, after);
    numbers = after;
    return said;
  });
}
const times = (n, key) => Array(n).fill(key);

// A press's few words: what moved, then where it leaves the view or the car, never the same as
// the press before (a screen reader passes over a repeat), in a dozen words or fewer.
test("the words for a run of presses", () => {
  const table = [
    // A Turn view button: the side in view, said to the degree.
    [{}, times(5, "further left"), [
      "Further left, its left, 15 degrees to the front.",
      "Further left, its left, 30 degrees to the front.",
      "Further left, its front left.",
      "Further left, its front, 30 degrees to the left.",
      "Further left, its front, 15 degrees to the left.",
    ]],
    [{ totalX: 30 }, times(3, "further right"), [
      "Further right, its left, 15 degrees to the front.",
      "Further right, its left.",
      "Further right, its left, 15 degrees to the back.",
    ]],
    [{}, times(2, "lower"), ["Lower, from 15 degrees below.", "Lower, from 30 degrees below."]],
    // Over the top: the picture turns upside down and shows the other side; a press higher
    // then leaves the view lower on that side, and says why.
    [{ totalY: 75 }, times(4, "higher"), [
      "Higher, from straight above.",
      "Higher, now upside down, its right, from 75 degrees above.",
      "Higher, upside down, from 60 degrees above.",
      "Higher, upside down, from 45 degrees above.",
    ]],
    [{ totalY: 105 }, ["lower", "lower", "further left"], [
      "Lower, now the right way up, from straight above.",
      "Lower, from 75 degrees above.",
      "Further left, its left, 15 degrees to the front.",
    ]],
    [{ totalY: -75 }, times(2, "lower"), ["Lower, from straight below.", "Lower, now upside down, its right, from 75 degrees below."]],
    [{ totalY: 135 }, ["further right"], ["Further right, upside down, its right, 15 degrees to the front."]],
    // Steering, in half degrees against the body.
    [{}, times(4, "Right"), ["Wheels half a degree right.", "Wheels 1 degree right.", "Wheels 1.5 degrees right.", "Wheels 2 degrees right."]],
    [{ heading: 30, steering: 31 }, times(3, "Right"), ["Wheels half a degree left.", "Wheels straight.", "Wheels half a degree right."]],
    // Driving: the step, forward less back, and how far from the start it leaves the car.
    [{}, times(4, "Up"), [
      "Forward, step 1, 0.1 car lengths away.",
      "Forward, step 2, 0.1 car lengths away.",
      "Forward, step 3, 0.2 car lengths away.",
      "Forward, step 4, 0.3 car lengths away.",
    ]],
    [{}, ["Down", "Up", "Left", "Left", "Up", "Up"], [
      "Back, step minus 1, 0.1 car lengths away.",
      "Forward, step 0, at the start.",
      "Wheels half a degree left.",
      "Wheels 1 degree left.",
      "Forward, step 1, 0.1 car lengths away.",
      "Forward, step 2, 0.1 car lengths away.",
    ]],
    // A press that changed nothing.
    [{}, ["Home"], ["No change."]],
  ];
  for (const [start, keys, words] of table) {
    const said = pressesFrom(start, keys);
    assert.deepEqual(said, words, `${JSON.stringify(start)} then ${keys}`);
  }
});

// Long runs of one press never say the same words twice in a row: round and round, over the
// top and on, steering to a half circle and beyond, and driving across the way to the start,
// where the distance stays the same from one step to the next.
test("no press says what the one before it said", () => {
  const runs = [
    [{}, times(30, "further left")],
    [{}, times(30, "further right")],
    [{ heading: 0.5, steering: 0.5 }, times(30, "further left")],
    [{}, times(30, "higher")],
    [{}, times(30, "lower")],
    [{}, times(800, "Left")],
    [{}, times(100, "Up")],
    [{ x: -40, steering: 90 }, times(40, "Up")],
    [{ steering: 10 }, times(200, "Down")],
  ];
  for (const [start, keys] of runs) {
    const said = pressesFrom(start, keys);
    said.forEach((words, i) => {
      if (i) assert.notEqual(words, said[i - 1], `${JSON.stringify(start)}, ${keys[0]} ${i + 1}`);
      assert.ok(words.split(" ").length <= 12, words);
    });
  }
});

// A button or key held, a drag, or a quick run of presses is said once, as where it ended.
test("the words for a hold", () => {
  const table = [
    // View from higher held for 58 steps of 15: 870 degrees, past the top twice and a half.
    [{}, { totalY: 870 }, "Higher, now upside down, its right, from 30 degrees above."],
    [{}, { totalY: 720 }, "Higher, at its own height."],
    [{}, { totalX: 360 }, "Further left, its left."],
    [{}, { totalX: -30, totalY: 45 }, "Further right and higher, its left, 30 degrees to the back, from 45 degrees above."],
    [{ dragX: 5 }, { dragX: 40, dragY: -20 }, "Further left and lower, its left, 40 degrees to the front, from 20 degrees below."],
    [{}, { steering: -40 }, "Wheels 40 degrees right."],
    // Arrow keys held during a drag: the view first, then the car.
    [{}, { dragX: 15, x: -0.25, spin: 20 }, "Further left, its left, 15 degrees to the front. Forward, step 1, 0.1 car lengths away."],
    [{}, { dragY: -15, steering: 1 }, "Lower, from 15 degrees below. Wheels 1 degree left."],
    [{}, { x: -2, spin: 160 }, "Forward, step 8, 0.5 car lengths away."],
    [{ x: -2, spin: 160 }, { x: -1.75, spin: 140 }, "Back, step 7, 0.4 car lengths away."],
    [{}, { x: 1, spin: -80, steering: -30, heading: -30 }, "Back, step minus 4, 0.3 car lengths away."],
  ];
  for (const [before, after, words] of table) {
    const said = changeWords(scene({ spin: 0, ...before }), scene({ spin: 0, ...after }));
    assert.equal(said, words, `${JSON.stringify(before)} to ${JSON.stringify(after)}`);
  }
});
