// The lab's address and the values its editor refuses, without a browser: an address written
// reads back as the same state; one that is malformed gives what it could, and says what it
// could not use; every kind of parameter refuses what would break or stall a view.
import assert from "node:assert/strict";
import { test } from "node:test";
import { refusal } from "../../web/lab/call_params.js";
import { readAddress, writeAddress } from "../../web/lab/lab_address.js";

const NAMES = ["as-written", "swapped", "no-depth-test"];
const SCENE = [0, 0, 0.25, -30, 40, 10, 1.5, -6.123233995736766e-17, 0, 0, 20];

test("a state written to the address reads back the same", () => {
  const states = [
    { name: "swapped", scene: null, edits: new Map(), step: null },
    { name: "as-written", scene: SCENE, edits: new Map([["as-written", [{ list: "w", index: 3, kind: "a", arg: 1, value: 30 }]]]), step: null },
    {
      name: "swapped",
      scene: SCENE,
      edits: new Map([
        ["as-written", [{ list: "f", index: 8, kind: "m", by: -1 }, { list: "o", index: 4, kind: "o" }, { list: "f", index: 40, kind: "a", arg: 0, value: -0.125 }]],
        ["swapped", [{ list: "f", index: 61, kind: "a", arg: 2, value: 3 }]],
      ]),
      step: { program: "no-depth-test", at: 17 },
    },
  ];
  for (const state of states) {
    const hash = writeAddress(state);
    assert.match(hash, /^#[\w.,=&?-]+$/, "only characters an address keeps as they are");
    const read = readAddress(hash, NAMES);
    assert.deepEqual(read.problems, [], hash);
    assert.deepEqual({ name: read.name, scene: read.scene, edits: read.edits, step: read.step }, state, hash);
  }
  assert.equal(writeAddress({ name: "swapped", scene: new Array(11).fill(0), edits: new Map([["swapped", []]]), step: null }), "#swapped");
});

test("a malformed address gives what it can and names each part it could not use", () => {
  const cases = [
    ["", { name: null }, 0],
    ["#nothing-such", { name: null }, 1],
    ["#swapped?scene=1,2,3", { name: "swapped", scene: null }, 1],
    ["#swapped?scene=1,2,3,4,5,6,7,8,9,10,Infinity", { scene: null }, 1],
    ["#swapped?as-written=f_1_a_0_NaN,f_2_o,x_1_o,f_-1_o,f_3_m_0,f_4_a_99_1,f_5_q", { edits: [{ list: "f", index: 2, kind: "o" }] }, 6],
    ["#swapped?step=as-written_x", { step: null }, 1],
    ["#swapped?step=elsewhere_3&colour=red", { step: null }, 2],
    ["#swapped?as-written=f_2_o&&step=swapped_4", { step: { program: "swapped", at: 4 }, edits: [{ list: "f", index: 2, kind: "o" }] }, 0],
  ];
  for (const [hash, expected, problems] of cases) {
    const read = readAddress(hash, NAMES);
    if ("name" in expected) assert.equal(read.name, expected.name, hash);
    if ("scene" in expected) assert.deepEqual(read.scene, expected.scene, hash);
    if ("step" in expected) assert.deepEqual(read.step, expected.step, hash);
    if ("edits" in expected) assert.deepEqual(read.edits.get("as-written"), expected.edits, hash);
    assert.equal(read.problems.length, problems, `${hash}: ${read.problems.join("; ")}`);
  }
});

test("each kind of parameter refuses what is no number, out of its range, or would stall the page, and takes the rest", () => {
  // [call, argument, value, the call's arguments now, refused]
  const ortho = [-10, 10, -10, 10, -10, 30];
  const cases = [
    ["glOrtho", 1, 30, ortho, false],
    ["glOrtho", 1, -10, ortho, true],
    ["glOrtho", 5, -10, ortho, true],
    ["glOrtho", 0, NaN, ortho, true],
    ["glOrtho", 0, Infinity, ortho, true],
    ["glOrtho", 0, 1e9, ortho, true],
    ["glutSolidTorus", 2, 3, [0.15, 0.4, 5, 100], false],
    ["glutSolidTorus", 2, 0, [0.15, 0.4, 5, 100], true],
    ["glutSolidTorus", 3, -4, [0.15, 0.4, 5, 100], true],
    ["glutSolidTorus", 3, 2.5, [0.15, 0.4, 5, 100], true],
    ["glutSolidTorus", 3, 100000, [0.15, 0.4, 5, 100], true],
    ["glutSolidTorus", 0, 0.3, [0.15, 0.4, 5, 100], false],
    ["glViewport", 2, -1, [0, 0, 800, 600], true],
    ["glViewport", 2, 400, [0, 0, 800, 600], false],
    ["glutInitWindowSize", 0, 0, [800, 600], true],
    ["glColor3f", 0, 0.5, [0, 0, 0], false],
    ["glColor3f", 0, 2, [0, 0, 0], true],
    ["glRotatef", 0, -720, [0, 0, 1, 0], false],
    ["glVertex3f", 2, -0.75, [0, 0, 0], false],
    ["glBegin", 0, 2, [9], false],
    ["glBegin", 0, 99, [9], true],
    ["glEnable", 0, 0x0b44, [0x0b71], false],
    ["glutCreateWindow", 0, 1, [NaN], true],
    ["glPushMatrix", 0, 1, [], true],
  ];
  for (const [name, at, value, args, refused] of cases) {
    const why = refusal(name, at, value, args);
    assert.equal(Boolean(why), refused, `${name} argument ${at} = ${value}: "${why}"`);
  }
});
