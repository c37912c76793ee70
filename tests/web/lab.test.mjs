// The lab in Chromium: at the guide's pose each view gives OpenGL exactly the calls the program
// (as written, or with the experiment's patch) gives on the host for the same window and input,
// and the two pictures differ where the guide says; the viewer's own page never loads the lab;
// on a phone the views stack and a finger turns both; axe-core finds nothing; the keyboard
// alone reaches and works every control. (lab_storm.test.mjs: input in all three engines.)
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { existsSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, test } from "node:test";
import { fileURLToPath, pathToFileURL } from "node:url";
import { axeFindings } from "./axe.mjs";
import {
  DEVICES,
  DRIVE_BUTTONS,
  TURN_BUTTONS,
  canvasBox,
  openPage,
  pageDir,
  serverAndBrowser,
  settledPicture,
  touchScreen,
  waitForFirstFrame,
} from "./browser_page.mjs";
import { RECORD_X, asWritten, differingPixels, experiments, labStarted, labUrl, patched, viewCount, viewNumbers, WINDOWS, inSight } from "./lab_page.mjs";

const repo = fileURLToPath(new URL("../..", import.meta.url));
// frame_calls and frame_calls_NAME, from the host's test build (scripts/test.sh builds it
// before these tests).
const hostTools = process.env.CAR_FRAME_CALLS_DIR ?? join(repo, "build/test/tests/guide");

// The input of each experiment's picture in the guide, as frame_calls takes it; the program as
// written is seen in the guide's pose.
const guideInput = new Map(
  execFileSync("sh", ["tools/guide-experiments.sh", "list"], { cwd: repo, encoding: "utf8" })
    .split("\n")
    .filter(Boolean)
    .map((line) => {
      const [name, , input] = line.split("|");
      return [name === "pose" ? asWritten.name : name, input.split(" ")];
    }),
);

// What to look for in each experiment's picture, as the lab shows it after the pose: the
// guide's caption of the picture, then its paragraph after it, if any, as text.
const lookFor = new Map(
  execFileSync("sh", ["tools/guide-experiments.sh", "about"], { cwd: repo, encoding: "utf8" })
    .split("\n")
    .filter(Boolean)
    .map((line) => {
      const [name, , , , caption, look] = line.split("|");
      const text = `${caption}.${look ? ` ${look}` : ""}`.replace(/`/g, "").replace(/\[([^\]]+)\]\([^)]*\)/g, "$1");
      return [name === "pose" ? asWritten.name : name, text];
    }),
);

// "In the first frame most of them change nothing you can see: every angle is 0 and the far
// wheels stand exactly behind the near ones." The box the shape of the window shows "in any
// frame, the first one too", and a longer car or a fifth wheel is there from the start.
const ALIKE_AT_START = new Set(["swapped", "no-wheel-push", "no-depth-test", "backwards"]);

const CANVASES = ["#views > :nth-child(1) canvas", "#views > :nth-child(2) canvas"];

// The calls the host's recorder gives for `program` in a window of `size` after `input`.
function hostCalls(program, [width, height], input) {
  const tool = join(hostTools, program === asWritten.name ? "frame_calls" : `frame_calls_${program}`);
  assert.ok(
    existsSync(tool),
    `${tool} is missing: build the host's tools first ` +
      "(cmake --preset test && cmake --build build/test -j2 --target frame_calls guide_try_frame_calls)",
  );
  return execFileSync(tool, [String(width), String(height), ...input], { encoding: "utf8" }).split("\n").filter(Boolean);
}

// Run in the lab: from a press of The guide's pose or Start on, each view counts the frames it
// has drawn since, in `posedFrames`. The press's own handler, which sets the scene, runs first.
function countPosedFrames() {
  for (const view of lab.views) {
    view.posedFrames = null;
    const drawn = view.module.postMainLoop;
    view.module.postMainLoop = () => {
      drawn();
      if (view.posedFrames !== null) view.posedFrames++;
    };
  }
  for (const id of ["guide-pose", "start"]) {
    document.getElementById(id).addEventListener("click", () => lab.views.forEach((view) => (view.posedFrames = 0)));
  }
}

// The two views' pictures, scrolled into the window, side by side.
async function viewPictures(page) {
  await page.evaluate(() => document.getElementById("views").scrollIntoView());
  return Promise.all(CANVASES.map((canvas) => settledPicture(page, canvas)));
}

describe("the lab's calls, pictures and access, in Chromium", () => {
  const shared = serverAndBrowser();

  // Opens lab/#`name` in `context` once its views have drawn, with an exercise's answer asked
  // for; `errors` as openPage's.
  async function openLab(name, context = shared.browser.context) {
    const opened = await openPage(context, labUrl(shared.server.url, name), undefined, (page) =>
      page.waitForFunction(labStarted, viewCount(name)),
    );
    if (viewCount(name) === 1 && name !== asWritten.name) await showAnswer(opened.page);
    await opened.page.evaluate(countPosedFrames);
    return opened;
  }

  async function showAnswer(page) {
    await page.getByRole("button", { name: "Show the answer" }).click();
    await page.waitForFunction(labStarted, 2);
  }

  // Presses a pose button in the way `press` does, and waits until both views have drawn after it.
  async function posed(page, press) {
    await press();
    await page.waitForFunction(() => lab.views.every((view) => view.posedFrames > 0));
  }
  const click = (page, name) => () => page.getByRole("button", { name, exact: true }).click();

  for (const experiment of experiments) {
    const both = experiment !== asWritten;
    const start = ALIKE_AT_START.has(experiment.name) ? "alike" : "different";
    const what = both ? `; the pictures differ there, and are ${start} at Start` : "";
    test(`lab/${both ? `#${experiment.name}` : ""}: at the guide's pose each view's calls are the host program's${what}`, async (t) => {
      const { page, errors } = await openLab(experiment.name);
      try {
        await posed(page, click(page, "The guide's pose"));
        const views = await page.evaluate(() =>
          lab.views.map((view) => ({
            heading: view.heading,
            size: [view.canvas.width, view.canvas.height],
            calls: [...view.windowCalls, ...view.frameCalls],
          })),
        );
        const programs = both ? [asWritten.name, experiment.name] : [asWritten.name];
        assert.deepEqual(views.map((view) => view.heading), both ? ["As written", "With the patch"] : ["As written"]);
        for (const [i, { heading, size, calls }] of views.entries()) {
          t.diagnostic(`${heading}: ${calls.length} calls in a buffer of ${size.join(" x ")}`);
          assert.deepEqual(calls, hostCalls(programs[i], size, guideInput.get(experiment.name)), heading);
        }
        const shownLookFor = await page.evaluate(() => document.getElementById("look-for").textContent);
        assert.equal(shownLookFor, lookFor.get(experiment.name), "what to look for");
        if (both) {
          const atPose = differingPixels(await viewPictures(page));
          t.diagnostic(`${atPose} pixels differ at the guide's pose`);
          assert.ok(atPose > 100, `only ${atPose} pixels differ at the guide's pose`);
          await posed(page, click(page, "Start"));
          const atStart = differingPixels(await viewPictures(page));
          t.diagnostic(`${atStart} pixels differ at Start`);
          if (start === "alike") assert.equal(atStart, 0, "pixels differing at Start");
          else assert.ok(atStart > 100, `only ${atStart} pixels differ at Start`);
        }
        assert.deepEqual(errors, []);
      } finally {
        await page.close();
      }
    });
  }

  test("the viewer's first load asks for nothing of the lab", async () => {
    const context = await shared.browser.newContext(DEVICES.desktop);
    try {
      // The service worker's requests too: the context sees them all.
      const requested = [];
      context.on("request", (request) => requested.push(new URL(request.url()).pathname));
      const page = await context.newPage();
      await page.goto(shared.server.url);
      await waitForFirstFrame(page);
      await page.waitForTimeout(1000);
      assert.ok(requested.includes("/index.wasm"), `the log holds no index.wasm: ${requested}`);
      assert.deepEqual(requested.filter((path) => path.startsWith("/lab/")), []);
    } finally {
      await context.close();
    }
  });

  test("on a phone the views stack, and a finger's drag on the second turns both", async () => {
    const context = await shared.browser.newContext(DEVICES.phone);
    try {
      const { page, errors } = await openLab("swapped", context);
      const [first, second] = await page.evaluate(() =>
        [...document.querySelectorAll("#views > .view")].map((view) => {
          const { left, top, bottom } = view.getBoundingClientRect();
          return { left, top, bottom };
        }),
      );
      assert.ok(second.top >= first.bottom && second.left === first.left, `views at ${JSON.stringify([first, second])}`);
      await page.evaluate((canvas) => document.querySelector(canvas).scrollIntoView({ block: "center" }), CANVASES[1]);
      const box = await canvasBox(page, CANVASES[1]);
      const [x, y] = [box.x + 40, box.y + box.height / 2];
      const touches = await touchScreen(page);
      await touches.start({ 0: [x, y] });
      for (let dx = 5; dx <= 40; dx += 5) await touches.move({ 0: [x + dx, y] });
      await touches.lift();
      const [written, patch] = await page.evaluate(viewNumbers);
      assert.deepEqual(patch, written, "the views' scene numbers");
      assert.equal(written[RECORD_X], 40, "the drags across in degrees");
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  for (const device of ["desktop", "phone"]) {
    for (const scheme of ["light", "dark"]) {
      test(`axe-core finds nothing against WCAG 2.2 A and AA or its best practices: ${device}, ${scheme}`, async (t) => {
        const context = await shared.browser.newContext({ ...DEVICES[device], colorScheme: scheme });
        try {
          const { page, errors } = await openLab("swapped", context);
          const tint = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
          assert.equal(tint, scheme === "dark" ? "rgb(29, 36, 43)" : "rgb(221, 227, 233)");
          const result = await axeFindings(page);
          t.diagnostic(`axe: ${result.passes} rules pass, to review: ${result.incomplete.join(" ") || "none"}`);
          assert.deepEqual(result.violations, []);
          assert.deepEqual(errors, []);
        } finally {
          await context.close();
        }
      });
    }
  }

  test("the keyboard alone: Tab reaches every link, control, view and panel, each ringed; Enter, Space and arrows work", async () => {
    const experiment = patched.find((e) => e.name === "swapped");
    const { page, errors } = await openLab(experiment.name);
    try {
      const next = experiments[experiments.indexOf(experiment) + 1];
      const firstCalls = await page.evaluate(() => lab.views.map((view) => view.openingCalls[0]));
      // Each stop in Tab's order, and what is done there: the keys pressed, and the scene numbers
      // both views must then hold ("changed": other than before, the same in both).
      const stops = [
        ["Skip to the views"],
        ["The viewer"],
        ["How the car is drawn"],
        ["Copy link"],
        ...experiments.map(({ title }) => [title]),
        ["This in the guide"],
        [`Next: ${next.title}`],
        ["The patch"],
        ["The guide's pose", ["Enter"], experiment.pose],
        ["Start", [" "], new Array(11).fill(0)],
        ["1×", ["Enter"], "unchanged"],
        ["2×", [" "], "unchanged"],
        ["4×", ["Enter"], "unchanged"],
        ["Axes", [" "], "unchanged"],
        ...[...TURN_BUTTONS, ...DRIVE_BUTTONS].map((name, i) => [name, [i % 2 ? " " : "Enter"], "changed"]),
        ["As written", ["ArrowLeft", "ArrowUp"], "changed"],
        ["With the patch", ["ArrowUp", "ArrowRight"], "changed"],
        ["As written: the calls"],
        ["Next difference"],
        [firstCalls[0]],
        ["With the patch: the calls"],
        ["Next difference"],
        [firstCalls[1]],
      ];
      // The focused element's name (a view, panel or the patch by its heading), and its ring.
      const ring = () => {
        const at = document.activeElement;
        const view = at.closest(".view")?.querySelector("h3").textContent;
        const name = at.matches("canvas")
          ? view
          : at.matches("li")
            ? at.querySelector("code").textContent
            : at.matches("pre")
              ? at.closest("section").querySelector("h3").textContent
              : (at.ariaLabel ?? at.textContent);
        // A view's ring is its frame's: the canvas may be bigger than the frame, which clips it.
        const style = getComputedStyle(at.matches("canvas") ? at.parentNode : at);
        return [name, at.matches(":focus-visible"), style.outlineStyle, style.outlineWidth];
      };
      let numbers = await page.evaluate(viewNumbers);
      for (const [name, keys, expected] of stops) {
        await page.keyboard.press("Tab");
        assert.deepEqual(await page.evaluate(ring), [name, true, "solid", "3px"], "the focus and its ring");
        if (!keys) continue;
        for (const key of keys) await page.keyboard.press(key);
        const [written, patch] = await page.evaluate(viewNumbers);
        assert.deepEqual(patch, written, `${name}: the views' scene numbers`);
        if (expected === "changed") assert.notDeepEqual(written, numbers, `${name} changed nothing`);
        else assert.deepEqual(written, expected === "unchanged" ? numbers : expected, name);
        numbers = written;
      }
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });

  test("a keyboard walk: the list to the pose in two presses and on to the next in four, with no reload; arrows in the calls walk them and drive nothing", async (t) => {
    const { page, errors } = await openLab(asWritten.name);
    try {
      await page.evaluate(() => (window.stayed = lab.views[0].stayed = true));
      const swapped = patched.find((e) => e.name === "swapped");
      await page.getByRole("link", { name: swapped.title, exact: true }).focus();
      const presses = [];
      const press = async (key) => {
        presses.push(key);
        await page.keyboard.press(key);
      };
      const focused = () => page.evaluate(() => document.activeElement.ariaLabel ?? document.activeElement.textContent);
      for (const [experiment, keys] of [[swapped, ["Enter"]], [experiments[experiments.indexOf(swapped) + 1], ["Shift+Tab", "Shift+Tab", "Enter"]]]) {
        for (const key of keys) await press(key);
        // The browser goes to the link's address in a task of its own, after the keys.
        await page.waitForFunction((name) => document.title.startsWith(name), experiment.title);
        await page.waitForFunction(labStarted, viewCount(experiment.name));
        assert.equal(await focused(), "The guide's pose", `${experiment.name}: the focus`);
        // The address names the experiment, and after it (from "?") the scene the views hold.
        assert.equal(await page.evaluate(() => location.hash.split("?")[0]), `#${experiment.name}`, "the address");
        await press("Enter");
        assert.deepEqual(await page.evaluate(viewNumbers), new Array(viewCount(experiment.name)).fill(experiment.pose));
        assert.ok(await page.evaluate(inSight), `${experiment.name}: the views and controls out of the window`);
      }
      t.diagnostic(`presses: ${presses.join(" ")}`);
      assert.equal(presses.length, 6);
      assert.deepEqual(await page.evaluate(() => [window.stayed, lab.views[0].stayed]), [true, true], "the page and the view as written kept");

      const numbers = await page.evaluate(viewNumbers);
      const calls = await page.evaluate(() => [...lab.views[0].panel.querySelectorAll("li")].map((li) => li.querySelector("code").textContent));
      await page.evaluate(() => lab.views[0].panel.querySelector("li").focus());
      for (const [key, at] of [["ArrowDown", 1], ["ArrowDown", 2], ["ArrowDown", 3], ["ArrowUp", 2], ["End", calls.length - 1], ["ArrowDown", calls.length - 1], ["Home", 0], ["ArrowLeft", 0], ["ArrowRight", 0]]) {
        await page.keyboard.press(key);
        assert.equal(await page.evaluate(() => document.activeElement.querySelector("code").textContent), calls[at], `after ${key}`);
      }
      assert.deepEqual(await page.evaluate(viewNumbers), numbers, "the scene numbers after arrows in the calls");
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });

  test("Next difference walks the calls marked as differing, in order, and comes round to the first", async () => {
    const { page, errors } = await openLab("no-wheel-push");
    try {
      await posed(page, click(page, "The guide's pose"));
      const panel = page.locator("#calls details").first();
      const marked = await panel.evaluate((details) => [...details.querySelectorAll("li")].flatMap((li, i) => (li.classList.contains("differs") ? [i] : [])));
      assert.ok(marked.length > 1, `marked: ${marked}`);
      const reached = [];
      for (let i = 0; i <= marked.length; i++) {
        await panel.getByRole("button", { name: "Next difference" }).click();
        reached.push(await panel.evaluate((details) => [...details.querySelectorAll("li")].indexOf(document.activeElement)));
      }
      assert.deepEqual(reached, [...marked, marked[0]]);
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });

  test("float noise is explained once, at the first call that shows it; a frame's changed numbers, and only they, are marked", async () => {
    const { page, errors } = await openLab(asWritten.name);
    try {
      await posed(page, click(page, "The guide's pose"));
      const notes = await page.evaluate(() =>
        [...document.querySelectorAll("#calls .noise")].map((note) => [note.parentNode.querySelector("code").textContent, note.textContent]),
      );
      assert.equal(notes.length, 1, JSON.stringify(notes));
      const first = await page.evaluate(() => [...document.querySelectorAll("#calls li")].find((li) => /e-1\d/.test(li.querySelector("code").textContent))?.querySelector("code").textContent);
      assert.equal(notes[0][0], first);
      assert.match(notes[0][1], /zero/);
      await page.waitForFunction(() => !document.querySelector("#calls .changed"));
      // The press and the frame it brings in one go, so that no mark can fade before it is read.
      const [expected, shown] = await page.evaluate(() => {
        const view = lab.views[0];
        const args = (call) => call.slice(call.indexOf("(") + 1, -1).split(", ");
        const before = view.frameCalls.map(args);
        document.querySelector("[aria-label=Forward]").click();
        lab.drawFrame();
        const after = view.frameCalls.map(args);
        const changed = after.flatMap((call, i) => call.flatMap((arg, j) => (arg !== before[i][j] ? [`${i}.${j}`] : [])));
        const marked = [...view.frameList.querySelectorAll("li")].flatMap((li, i) =>
          [...li.querySelectorAll(":scope > code > span")].flatMap((span, j) => (span.classList.contains("changed") ? [`${i}.${j}`] : [])),
        );
        return [changed, marked];
      });
      assert.ok(expected.length > 0);
      assert.deepEqual(shown, expected);
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });

  test("an exercise opens with its question and the program as written; its answer comes in neither the page's text nor its requests until asked for", async () => {
    const context = await shared.browser.newContext(DEVICES.desktop);
    try {
      const requested = [];
      context.on("request", (request) => requested.push(new URL(request.url()).pathname));
      const exercise = patched.find((e) => e.exercise);
      const { page, errors } = await openPage(context, labUrl(shared.server.url, exercise.name), undefined, (p) => p.waitForFunction(labStarted, 1));
      const { patch } = await import(pathToFileURL(join(pageDir, `lab/about/${exercise.name}.js`)).href);
      const answer = patch.split("\n").filter((line) => /^[+-](?![+-]{2})/.test(line)).map((line) => line.slice(1).trim()).filter(Boolean);
      assert.ok(answer.length > 0);
      const answerFiles = [`/lab/${exercise.name}.js`, `/lab/${exercise.name}.wasm`, `/lab/about/${exercise.name}.js`];
      const text = () => page.evaluate(() => document.documentElement.textContent);
      assert.ok((await text()).includes(await page.evaluate(() => document.getElementById("question").textContent)));
      const before = await text();
      assert.deepEqual(answer.filter((line) => before.includes(line)), [], "answer lines in the page before asking");
      assert.deepEqual(requested.filter((path) => answerFiles.includes(path)), [], "answer files requested before asking");
      assert.deepEqual(await page.evaluate(() => lab.views.map((view) => view.heading)), ["As written"]);
      await showAnswer(page);
      const after = await text();
      assert.deepEqual(answer.filter((line) => !after.includes(line)), [], "answer lines missing once asked");
      assert.deepEqual(answerFiles.filter((path) => !requested.includes(path)), [], "answer files not requested once asked");
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  for (const window of WINDOWS.filter((w) => w.phone)) {
    test(`on ${window.name} (${window.width} x ${window.height}, touch), a tap on The guide's pose or Drive's Forward leaves both views and the controls in the window; the pads named`, async () => {
      const device = { viewport: { width: window.width, height: window.height }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
      const context = await shared.browser.newContext(device);
      try {
        const { page, errors } = await openLab("swapped", context);
        for (const name of ["Turn view", "Drive"]) {
          const pad = page.getByRole("group", { name, exact: true });
          assert.ok(await pad.getByText(name, { exact: true }).isVisible(), `the name ${name} not shown`);
        }
        for (const name of ["The guide's pose", "Forward"]) {
          await page.evaluate(() => scrollTo(0, 0));
          await page.getByRole("button", { name, exact: true }).tap();
          assert.ok(await page.evaluate(inSight), `after ${name}: the views and controls out of the window`);
        }
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
  }

  test("Closer: at 4x the car is four times as wide in device pixels and drawn sharp, and the scene stays as it was; two fingers spread on a phone bring 2x", async (t) => {
    const FRAME = "#views > :nth-child(1) .frame";
    // The car's width in the picture (its columns with anything darker than the pale background
    // and the page's tint at the frame's edge), and
    // how many colours the picture holds: flat faces drawn sharp give a few, a picture stretched
    // and smoothed gives a blend at every edge.
    const measure = (picture) => {
      const columns = new Set();
      const colours = new Set();
      for (let i = 0; i < picture.data.length; i += 4) {
        const rgb = (picture.data[i] << 16) | (picture.data[i + 1] << 8) | picture.data[i + 2];
        colours.add(rgb);
        if (picture.data[i] + picture.data[i + 1] + picture.data[i + 2] < 600) columns.add((i / 4) % picture.width);
      }
      return { width: Math.max(...columns) - Math.min(...columns) + 1, colours: colours.size };
    };
    const zoomedTo = (page, zoom) =>
      page.waitForFunction((z) => {
        const frame = document.querySelector("#views .frame").getBoundingClientRect();
        return lab.views.every((view) => view.canvas.width === Math.round(frame.width * z * devicePixelRatio));
      }, zoom);
    const context = await shared.browser.newContext({ viewport: { width: 1280, height: 800 }, deviceScaleFactor: 2 });
    try {
      const { page, errors } = await openLab("swapped", context);
      await posed(page, click(page, "Start"));
      const numbers = await page.evaluate(viewNumbers);
      const near = measure(await settledPicture(page, FRAME));
      await click(page, "4×")();
      await zoomedTo(page, 4);
      const closer = measure(await settledPicture(page, FRAME));
      t.diagnostic(`1x: ${JSON.stringify(near)}; 4x: ${JSON.stringify(closer)}`);
      assert.ok(Math.abs(closer.width / near.width - 4) < 0.2, `the car ${near.width} then ${closer.width} device pixels wide`);
      assert.ok(closer.colours <= near.colours + 2, `${near.colours} colours at 1x, ${closer.colours} at 4x`);
      assert.deepEqual(await page.evaluate(viewNumbers), numbers, "the scene numbers");
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
    const phone = await shared.browser.newContext(DEVICES.phone);
    try {
      const { page, errors } = await openLab("swapped", phone);
      const numbers = await page.evaluate(viewNumbers);
      await page.evaluate((frame) => document.querySelector(frame).scrollIntoView({ block: "center" }), FRAME);
      const box = await canvasBox(page, FRAME);
      const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
      const touches = await touchScreen(page);
      await touches.start({ 0: [x - 30, y] });
      await touches.start({ 0: [x - 30, y], 1: [x + 30, y] });
      for (const d of [40, 50, 60]) await touches.move({ 0: [x - d, y], 1: [x + d, y] });
      await touches.lift({ 1: [x + 60, y] });
      await touches.lift();
      await zoomedTo(page, 2);
      assert.equal(await page.getByRole("button", { name: "2×" }).getAttribute("aria-pressed"), "true");
      // The first finger's press is a drag's start, which keeps where it was (the first two
      // numbers); the drag ended where it began, before the fingers spread: the view has not turned.
      const drawn = (views) => views.map((view) => view.slice(2));
      assert.deepEqual(drawn(await page.evaluate(viewNumbers)), drawn(numbers), "the scene numbers");
      assert.deepEqual(errors, []);
    } finally {
      await phone.close();
    }
  });

  test("Axes: the world's axes and origin over each view from its own program's box, as wide in device pixels at 4x as at 1x", async () => {
    const context = await shared.browser.newContext({ viewport: { width: 1280, height: 800 }, deviceScaleFactor: 2 });
    try {
      // The box the shape of the window: its view's box is wider than 20 units, so its x axis is shorter.
      const { page, errors } = await openLab("aspect", context);
      await posed(page, click(page, "Start"));
      await click(page, "Axes")();
      // Each view's origin mark and the ends of its axes, as fractions of the canvas's size.
      const drawn = await page.evaluate(() =>
        lab.views.map(({ canvas, axes }) => {
          const box = canvas.getBoundingClientRect();
          const centre = (element) => {
            const { left, top, width, height } = element.getBoundingClientRect();
            return [(left + width / 2 - box.left) / box.width, (top + height / 2 - box.top) / box.height];
          };
          const ends = [...axes.querySelectorAll("line")].map((line) => [line.x2.baseVal.value / axes.viewBox.baseVal.width, line.y2.baseVal.value / axes.viewBox.baseVal.height]);
          return { origin: centre(axes.querySelector("circle")), ends };
        }),
      );
      const round = (n) => Math.round(n * 1000) / 1000;
      const [written, aspect] = drawn;
      const box = await page.evaluate(() => lab.views.map((view) => view.canvas.width / view.canvas.height));
      const across = 10 * box[1];
      assert.deepEqual(written.origin.map(round), [0.5, 0.5]);
      assert.deepEqual(written.ends.map((end) => end.map(round)), [[round(0.5 + 2.2 / 20), 0.5], [0.5, round(0.5 - 2.2 / 20)], [0.5, 0.5]]);
      assert.deepEqual(aspect.ends.map((end) => end.map(round)), [[round(0.5 + 2.2 / (2 * across)), 0.5], [0.5, round(0.5 - 2.2 / 20)], [0.5, 0.5]]);

      // The y axis's width in device pixels, across it at 80% of its length.
      const frame = "#views > :nth-child(1) .frame";
      const yAxisWidth = async (zoom) => {
        const picture = await settledPicture(page, frame);
        const row = Math.round(picture.height / 2 - 0.8 * (2.2 / 20) * zoom * picture.height);
        let green = 0;
        for (let x = 0; x < picture.width; x++) {
          const i = (row * picture.width + x) * 4;
          const [r, g, b] = picture.data.slice(i, i + 3);
          if (g > r + 60 && g > b + 60) green++;
        }
        return green;
      };
      const near = await yAxisWidth(1);
      await click(page, "4×")();
      await page.waitForFunction(() => lab.views[0].canvas.width > 3 * document.querySelector("#views .frame").getBoundingClientRect().width * devicePixelRatio);
      const closer = await yAxisWidth(4);
      assert.ok(near >= 2 && Math.abs(closer - near) <= 1, `the y axis ${near} device pixels wide at 1x, ${closer} at 4x`);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
});
