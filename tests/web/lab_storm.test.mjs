// The lab in each browser engine: lab/#swapped starts both views and The guide's pose sets
// both; then seeded storms of mixed input (arrow keys on a view, drags with one button and with
// two on either view, the Turn view and Drive buttons, The guide's pose and Start), after each
// step of which both views hold the same scene, so every input reached both, and a drag,
// however many buttons it took, has turned them by the pointer's travel, no more, no less.
// Chromium storms every experiment, Firefox and WebKitGTK one, shorter. A storm of a learner's
// own changes, steps and input on one experiment in each engine. Each storm prints its
// seed (LAB_STORM_SEED=N replays it) and names it in a failure; LAB_STORM_EVENTS sets
// Chromium's length. And at each desktop size, a click of The guide's pose or of Forward
// leaves both views and the controls in the window.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { DRIVE_BUTTONS, TURN_BUTTONS } from "./browser_page.mjs";
import { ENGINES, recordedPageIn, waitFor } from "./engines.mjs";
import { RECORD_X, RECORD_Y, WINDOWS, buttonCentre, inSight, labStarted, labUrl, patched, viewCount, viewNumbers } from "./lab_page.mjs";
import { generator } from "./seeded_random.mjs";

// A laptop's window, as the viewer's tests use.
const DESKTOP = { width: 1280, height: 800 };
const EVENTS = Number(process.env.LAB_STORM_EVENTS ?? 30);
const SHORT_EVENTS = Math.ceil(EVENTS / 2);
const seed = () => Number(process.env.LAB_STORM_SEED ?? Math.floor(Math.random() * 2 ** 31));

const BUTTONS = ["left", "middle", "right"];
const KEYS = ["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight"];

// Run in the lab: where the pointer last went down and came up, in whole CSS pixels of the
// view's box, as the engine gave them to the page (Firefox's are at times a fraction off the
// driver's whole pixels).
function recordPointerEnds() {
  window.pointerEnds = {};
  for (const type of ["pointerdown", "pointerup"]) {
    window.addEventListener(
      type,
      (event) => {
        const box = event.target.getBoundingClientRect();
        pointerEnds[type] = [Math.round(event.clientX - box.left), Math.round(event.clientY - box.top)];
      },
      true,
    );
  }
}

// Run in the lab: the box of its `i`th canvas.
function canvasBox(i) {
  const { x, y, width, height } = document.querySelectorAll("#views canvas")[i].getBoundingClientRect();
  return { x, y, width, height };
}

for (const engine of Object.keys(ENGINES)) {
  describe(`the lab in ${engine}`, () => {
    const shared = recordedPageIn(engine);

    // Opens lab/#`name` once both views have drawn (an exercise's once its answer is asked
    // for), the controls and views in the window; runs the steps; fails on any page or console
    // error, or WebGL warning, on the way.
    async function withLab(name, steps) {
      const tab = await shared.browser.open(labUrl(shared.server.url, name), DESKTOP);
      try {
        if (viewCount(name) === 1) {
          await waitFor(tab, "the view as written", labStarted, 1);
          await click(tab, "Show the answer");
        }
        await waitFor(tab, "both views", labStarted, 2);
        await tab.evaluate(() => document.getElementById("controls").scrollIntoView());
        await steps(tab);
        assert.deepEqual(await tab.evaluate(() => window.recordedErrors), []);
        assert.deepEqual(await tab.webglWarnings(), [], "WebGL errors or warnings from the browser");
      } finally {
        await tab.close();
      }
    }

    // A real click of the button named `name`.
    async function click(tab, name) {
      await tab.mouseMove(...(await tab.evaluate(buttonCentre, name)));
      await tab.mouseDown("left");
      await tab.mouseUp("left");
    }

    test("lab/#swapped starts both views, and The guide's pose sets both", async () => {
      const experiment = patched.find((e) => e.name === "swapped");
      await withLab(experiment.name, async (tab) => {
        assert.deepEqual(await tab.evaluate(() => lab.views.map((view) => view.heading)), ["As written", "With the patch"]);
        await click(tab, "The guide's pose");
        assert.deepEqual(await tab.evaluate(viewNumbers), [experiment.pose, experiment.pose]);
      });
    });

    for (const { name, width, height } of WINDOWS.filter((w) => !w.phone)) {
      test(`on ${name} (${width} x ${height}), The guide's pose and Forward leave both views and the controls in the window`, async () => {
        const tab = await shared.browser.open(labUrl(shared.server.url, "swapped"), { width, height });
        try {
          await waitFor(tab, "both views", labStarted, 2);
          for (const button of ["The guide's pose", "Forward"]) {
            await tab.evaluate(() => scrollTo(0, 0));
            await click(tab, button);
            assert.ok(await tab.evaluate(inSight), `after ${button}: the views and controls out of the window`);
          }
          assert.deepEqual(await tab.evaluate(() => window.recordedErrors), []);
        } finally {
          await tab.close();
        }
      });
    }

    // A storm of a learner's own changes: calls chosen by a click, their numbers stepped by Up
    // and Down or given what must be refused, calls left out, moved and put back, the frame
    // stepped by button and by Alt+arrows, the pose and the arrows on a view, all mixed. After
    // each step no error, both views in the same scene, every list as long as it was, and each
    // view's changes in its lists: each value given is the argument's, each call left out so
    // marked.
    const editSeed = seed();
    const editEvents = engine === "chromium" ? EVENTS : SHORT_EVENTS;
    test(`a storm of ${editEvents} changes, steps and inputs on lab/#swapped: each change in its view's lists, nothing else broken, seed ${editSeed}`, async (t) => {
      t.diagnostic(`seed ${editSeed} (LAB_STORM_SEED=${editSeed} replays it)`);
      const random = generator(editSeed);
      const ran = [];
      await withLab("swapped", async (tab) => {
        const clickAt = async ([x, y]) => {
          await tab.mouseMove(Math.round(x), Math.round(y));
          await tab.mouseDown("left");
          await tab.mouseUp("left");
        };
        // Clicks the element `find` (run in the page, with `arg`) marks, if any, once scrolled
        // into the window; measured again until it is there, as a list off the screen is laid
        // out only once in sight, and a view started anew lays its lists out again.
        const clickOn = async (find, arg) => {
          if (!(await tab.evaluate(find, arg))) return false;
          let at = null;
          for (let tries = 0; !at && tries < 5; tries++) {
            await tab.evaluate(() => document.querySelector(".storm-target").scrollIntoView({ block: "center" }));
            at = await tab.evaluate(() => {
              const box = document.querySelector(".storm-target").getBoundingClientRect();
              const point = [box.x + Math.min(8, box.width / 2), box.y + box.height / 2];
              return point[1] >= 0 && point[1] < innerHeight ? point : null;
            });
          }
          await tab.evaluate(() => document.querySelector(".storm-target").classList.remove("storm-target"));
          assert.ok(at, "the element to click never stayed in the window");
          await clickAt(at);
          return true;
        };
        const lengths = () => tab.evaluate(() => lab.views.map((view) => [view.openingCalls.length, view.windowCalls.length, view.frameCalls.length]));
        const drawn = await lengths();
        const pressButton = (name) =>
          clickOn((n) => {
            const button = [...document.querySelectorAll(".inspector button")].find((b) => b.textContent === n && !b.disabled);
            button?.classList.add("storm-target");
            return Boolean(button);
          }, name);
        const steps = {
          choose: () =>
            clickOn(([v, pick]) => {
              const items = [...document.querySelectorAll("#calls details")[v].querySelectorAll("li")];
              items[Math.floor(pick * items.length)].querySelector("code").classList.add("storm-target");
              return true;
            }, [random.below(2), random.below(1000) / 1000]),
          step: async () => {
            const field = await tab.evaluate((pick) => {
              const fields = [...document.querySelectorAll(".inspector input[type=number]")];
              fields[Math.floor(pick * fields.length)]?.focus();
              return fields.length > 0;
            }, random.below(1000) / 1000);
            if (field) await tab.press(random.pick(["ArrowUp", "ArrowDown"]), 1 + random.below(3));
          },
          refused: () =>
            tab.evaluate((typed) => {
              const field = document.querySelector(".inspector input[type=number]");
              if (!field) return;
              field.value = typed;
              field.dispatchEvent(new Event("input"));
              field.dispatchEvent(new Event("change"));
            }, random.pick(["", "1e300", "-1e7", "abc"])),
          leaveOut: () => pressButton(random.pick(["Leave out", "Put back in"])),
          move: () => pressButton(random.pick(["Move earlier", "Move later", "Put back in place"])),
          frameStep: () => pressButton(random.pick(["The frame up to here", "Next call", "Previous call"])),
          altStep: async () => {
            await tab.keyDown("Alt");
            await tab.press(random.pick(["ArrowUp", "ArrowDown"]));
            await tab.keyUp("Alt");
          },
          // The controls and views, scrolled to: the calls below them may have been in the window.
          pose: async () => {
            await tab.evaluate(() => document.getElementById("controls").scrollIntoView());
            await click(tab, "The guide's pose");
          },
          keys: async () => {
            await tab.evaluate((i) => document.querySelectorAll("#views canvas")[i].focus(), random.below(2));
            await tab.press(random.pick(KEYS), 1 + random.below(3));
          },
        };
        const kinds = ["choose", "choose", "choose", "step", "step", "refused", "leaveOut", "move", "frameStep", "altStep", "pose", "keys"];
        for (let i = 0; i < editEvents; i++) {
          const kind = random.pick(kinds);
          ran.push(kind);
          await steps[kind]();
          const where = `seed ${editSeed}, step ${i + 1} (${kind})`;
          // A call of the opening left out or moved starts its view anew: once it has drawn.
          await waitFor(tab, `${where}: both views drawn`, () => lab.views.every((view) => view.module && view.frameCalls.length > 0));
          const [written, patch] = await tab.evaluate(viewNumbers);
          assert.deepEqual(patch, written, `${where}: the views' scene numbers differ`);
          assert.deepEqual(await lengths(), drawn, `${where}: the lists' lengths`);
          // A change shows in the view's next frame.
          const unmade = () =>
            lab.views.flatMap((view) =>
              view.edits.flatMap((edit) => {
                const part = { o: "opening", w: "window", f: "frame" }[edit.list];
                const at = view[`${part}Notes`].findIndex((note) => note.index === edit.index);
                const call = view[`${part}Calls`][at] ?? "";
                const arg = Number(call.slice(call.indexOf("(") + 1, -1).split(", ")[edit.arg]);
                const made = edit.kind === "o" ? view[`${part}Notes`][at]?.out : edit.kind === "m" || Math.abs(arg - edit.value) <= 1e-6 * Math.max(1, Math.abs(edit.value));
                return made ? [] : [`${view.heading}: ${JSON.stringify(edit)} in ${call}`];
              }),
            );
          const deadline = Date.now() + 5000;
          let missing;
          while ((missing = await tab.evaluate(unmade)).length && Date.now() < deadline) await new Promise((resolve) => setTimeout(resolve, 50));
          assert.deepEqual(missing, [], `${where}: changes not in the lists`);
          assert.deepEqual(await tab.evaluate(() => window.recordedErrors), [], where);
        }
      }).finally(() => t.diagnostic(`steps: ${ran.join(" ")}`));
    });

    const storms = engine === "chromium" ? patched : patched.filter((e) => e.name === "swapped");
    for (const { name } of storms) {
      const events = engine === "chromium" ? EVENTS : SHORT_EVENTS;
      const stormSeed = seed();
      test(`a storm of ${events} inputs on lab/#${name} reaches both views alike, seed ${stormSeed}`, async (t) => {
        t.diagnostic(`seed ${stormSeed} (LAB_STORM_SEED=${stormSeed} replays it)`);
        const random = generator(stormSeed);
        const ran = [];
        await withLab(name, async (tab) => {
          // A drag on either view; resolves to the turn it must give, across and down: the
          // pointer's travel from its press to its release.
          await tab.evaluate(recordPointerEnds);
          const drag = async (buttons) => {
            const box = await tab.evaluate(canvasBox, random.below(2));
            await tab.evaluate(() => (pointerEnds = {}));
            const points = Array.from({ length: 4 }, () => [
              Math.round(box.x + 20 + random.below(box.width - 40)),
              Math.round(box.y + 20 + random.below(box.height - 40)),
            ]);
            await tab.mouseMove(...points[0]);
            await tab.mouseDown(buttons[0]);
            await tab.mouseMove(...points[1]);
            await tab.mouseMove(...points[2]);
            // A second button pressed while the first is held, and either let go first.
            if (buttons[1]) {
              await tab.mouseDown(buttons[1]);
              if (random.below(2)) buttons.reverse();
              await tab.mouseMove(...points[3]);
              await tab.mouseUp(buttons[0]);
            }
            await tab.mouseMove(...points[3]);
            await tab.mouseUp(buttons.at(-1));
            const { pointerdown, pointerup } = await tab.evaluate(() => pointerEnds);
            return [pointerup[0] - pointerdown[0], pointerup[1] - pointerdown[1]];
          };
          const steps = {
            keys: async () => {
              await tab.evaluate((i) => document.querySelectorAll("#views canvas")[i].focus(), random.below(2));
              await tab.press(random.pick(KEYS), 1 + random.below(4));
            },
            drag: () => drag([random.pick(BUTTONS)]),
            twoButtons: () => {
              const first = random.pick(BUTTONS);
              return drag([first, random.pick(BUTTONS.filter((b) => b !== first))]);
            },
            turn: () => click(tab, random.pick(TURN_BUTTONS)),
            drive: () => click(tab, random.pick(DRIVE_BUTTONS)),
            pose: () => click(tab, "The guide's pose"),
            start: () => click(tab, "Start"),
          };
          const kinds = ["keys", "keys", "drag", "drag", "twoButtons", "twoButtons", "turn", "turn", "drive", "drive", "pose", "start"];
          let last = (await tab.evaluate(viewNumbers))[0];
          let changes = 0;
          for (let i = 0; i < events; i++) {
            const kind = random.pick(kinds);
            ran.push(kind);
            const turn = await steps[kind]();
            const [written, patch] = await tab.evaluate(viewNumbers);
            const step = `seed ${stormSeed}, step ${i + 1} (${kind})`;
            assert.deepEqual(patch, written, `${step}: the views' scene numbers differ`);
            const turned = [written[RECORD_X] - last[RECORD_X], written[RECORD_Y] - last[RECORD_Y]];
            if (turn) assert.deepEqual(turned, turn, `${step}: the turn`);
            assert.ok(written.every(Number.isFinite), `${step}: scene numbers not finite: ${written}`);
            if (written.some((n, j) => n !== last[j])) changes++;
            last = written;
          }
          t.diagnostic(`${changes} of ${events} steps changed the scene`);
          assert.ok(changes >= events / 3, `seed ${stormSeed}: only ${changes} of ${events} steps changed the scene`);
        }).finally(() => t.diagnostic(`steps: ${ran.join(" ")}`));
      });
    }
  });
}
