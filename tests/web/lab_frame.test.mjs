// The lab's programs through their own C API, in Chromium: edits of the calls made by hand give
// the guide's patched programs pixel for pixel, a step shows the frame as it stood after a call
// and leaves GL as a whole frame does, each call names a source line that makes it, and values
// that GL refuses or that would stall the page leave the program drawing.
import assert from "node:assert/strict";
import { describe, test } from "node:test";
import { openPage, serverAndBrowser, settledPicture } from "./browser_page.mjs";
import { asWritten, experiments } from "./lab_page.mjs";

const SIZE = [400, 300];
const GL_POINTS = 0;
const GL_LINE_LOOP = 2;

// Run in a page of the lab's origin: `lab.start(program, edits)` starts one of the lab's
// programs on a canvas of its own, `#view-N`, with `edits` set before its main runs when given;
// resolves once it has drawn a frame.
function defineStart([width, height]) {
  let views = 0;
  window.lab = {
    async start(program, edits) {
      const canvas = document.body.appendChild(document.createElement("canvas"));
      // In sight, to be read from the screen: three a row, over the page.
      const place = views % 6;
      canvas.id = `view-${views++}`;
      Object.assign(canvas.style, {
        position: "fixed",
        left: `${(place % 3) * (width + 8)}px`,
        top: `${Math.floor(place / 3) * (height + 8)}px`,
        width: `${width}px`,
        height: `${height}px`,
      });
      [canvas.width, canvas.height] = [width, height];
      const { default: start } = await import(`/lab/${program}.js`);
      let drawn;
      const firstFrame = new Promise((resolve) => (drawn = resolve));
      const module = await start({ canvas, noInitialRun: edits !== undefined, postMainLoop: () => drawn() });
      if (edits !== undefined) {
        module.ccall("LabSetEdits", null, ["string"], [edits]);
        module.callMain([]);
      }
      await firstFrame;
      return module;
    },
  };
}

// Run in the page: the lists of `module`'s view, each call with its note.
function listsOf(module) {
  const text = (pointer) => module.UTF8ToString(pointer()).split("\n").filter(Boolean);
  const list = (calls, notes) => text(calls).map((call, i) => {
    const [original, at, marks] = text(notes)[i].split(" ");
    return { call, original: Number(original), at, marks };
  });
  return {
    opening: list(module._LabOpeningCalls, module._LabOpeningNotes),
    window: list(module._LabWindowCalls, module._LabWindowNotes),
    frame: list(module._LabFrameCalls, module._LabFrameNotes),
  };
}

describe("the lab's programs, edited and stepped through their API, in Chromium", () => {
  const shared = serverAndBrowser();

  // A page of the lab's own origin with no program of its own: a source page.
  async function labOrigin() {
    const opened = await openPage(shared.browser.context, `${shared.server.url}lab/source/as-written/src/app/main.cpp.html`, undefined, async () => 0);
    await opened.page.evaluate(defineStart, SIZE);
    return opened;
  }

  // Starts `program` with `edits` as view N, in the guide's pose, and draws a frame.
  async function startPosed(page, program, edits) {
    return page.evaluate(
      async ([program, edits, pose]) => {
        const module = await lab.start(program, edits ?? undefined);
        module.HEAPF64.set(pose, module._SceneStateNumbers() / 8);
        module._LoadSceneState();
        module._LabRedraw();
        (window.modules ??= []).push(module);
        return window.modules.length - 1;
      },
      [program, edits ?? null, experiments.find((e) => e.name === program).pose],
    );
  }
  const picture = (page, view) => settledPicture(page, `#view-${view}`);
  const redraw = (page, view) => page.evaluate((view) => modules[view]._LabRedraw(), view);
  const lists = (page, view) => page.evaluate((view) => listsOf(modules[view]), view);
  const same = (a, b) => a.data.equals(b.data);

  test("edits made by hand give the patched programs' pictures at the guide's pose", async () => {
    const { page, errors } = await labOrigin();
    await page.evaluate(`window.listsOf = ${listsOf}`);
    const written = await startPosed(page, asWritten.name);
    const { opening, frame } = await lists(page, written);

    // "swapped": the car's translation after its turn, by one move.
    const translation = frame.findIndex(({ call }, i) => call.startsWith("glTranslatef") && frame[i - 1].call === "glPushMatrix()");
    const swapped = await startPosed(page, "swapped");
    await page.evaluate(([view, edit]) => modules[view].ccall("LabSetEdits", null, ["string"], [edit]), [written, `f ${translation} m 1`]);
    await redraw(page, written);
    const moved = await lists(page, written);
    assert.deepEqual(moved.frame.map(({ call }) => call), (await lists(page, swapped)).frame.map(({ call }) => call));
    assert.equal(moved.frame[translation + 1].marks, "moved");
    assert.ok(same(await picture(page, written), await picture(page, swapped)), "moved as patched, the same picture");

    // "no-depth-test": glEnable(GL_DEPTH_TEST) left out as the program starts.
    const depthTest = opening.findIndex(({ call }) => call === "glEnable(GL_DEPTH_TEST)");
    assert.ok(depthTest >= 0);
    const without = await startPosed(page, asWritten.name, `o ${depthTest} o`);
    const patched = await startPosed(page, "no-depth-test");
    assert.equal((await lists(page, without)).opening[depthTest].marks, "out");
    const [left, patchedPicture, whole] = [await picture(page, without), await picture(page, patched), await picture(page, written)];
    assert.ok(same(left, patchedPicture), "left out as patched, the same picture");
    assert.ok(!same(left, whole), "and not the picture as written");
    assert.deepEqual(errors, []);
  });

  test("a step shows the frame as it stood after a call, and leaves GL as a whole frame does", async () => {
    const { page, errors } = await labOrigin();
    await page.evaluate(`window.listsOf = ${listsOf}`);
    const view = await startPosed(page, asWritten.name);
    const { frame } = await lists(page, view);
    const state = () => page.evaluate((view) => [...new Float64Array(modules[view].HEAPF64.buffer, modules[view]._LabStepState(), 34)], view);
    const stepped = async (n) => {
      await page.evaluate(([view, n]) => modules[view]._LabSetStep(n), [view, n]);
      await redraw(page, view);
      return [await picture(page, view), await state()];
    };
    const [wholePicture, wholeState] = await stepped(-1);
    assert.deepEqual(wholeState.slice(32), [1, 1], "a whole frame pops all it pushes");

    const push = frame.findIndex(({ call }) => call === "glPushMatrix()");
    assert.equal((await stepped(push))[1][32], 2, "after the first push the modelview stack holds two");

    // After the first face of the body: less than the whole, and what the frame cut there
    // draws, its later drawing calls left out instead (the swap shows it).
    const firstEnd = frame.findIndex(({ call }) => call === "glEnd()");
    const [cutPicture] = await stepped(firstEnd);
    assert.ok(!same(cutPicture, wholePicture), "one face is not the whole car");
    const drawing = /^(glBegin|glVertex3f|glEnd|glClear|glutSolidTorus)\(/;
    const later = frame.flatMap(({ call }, i) => (i > firstEnd && drawing.test(call) ? [`f ${i} o`] : []));
    await page.evaluate(([view, edits]) => modules[view].ccall("LabSetEdits", null, ["string"], [edits]), [view, later.join("\n")]);
    assert.ok(same((await stepped(-1))[0], cutPicture), "the step is the frame cut after its call");
    await page.evaluate((view) => modules[view].ccall("LabSetEdits", null, ["string"], [""]), view);

    // Inside a primitive: what it was given so far shows.
    const [inside] = await stepped(firstEnd - 1);
    assert.ok(same(inside, cutPicture), "the face's four vertices drawn as its glEnd would");

    const [lastPicture, lastState] = await stepped(frame.length - 1);
    assert.ok(same(lastPicture, wholePicture), "the last call's step is the whole frame");
    assert.deepEqual(lastState, wholeState);
    await stepped(push);
    const [after, afterState] = await stepped(-1);
    assert.ok(same(after, wholePicture), "a whole frame after a step is as before");
    assert.deepEqual(afterState, wholeState);
    assert.deepEqual(errors, []);
  });

  test("every call of every list of every program names a line of its source that makes it", async () => {
    const { page, errors } = await labOrigin();
    await page.evaluate(`window.listsOf = ${listsOf}`);
    for (const { name } of experiments.filter((e, i) => i === 0 || e.files)) {
      const checked = await page.evaluate(async (program) => {
        const module = await lab.start(program);
        const { lines } = await import(`/lab/source/${program}/lines.js`);
        const wrong = [];
        let count = 0;
        const pages = new Map();
        for (const calls of Object.values(listsOf(module))) {
          for (const { call, at } of calls) {
            count++;
            const [file, line] = at.split(":");
            const functionName = call.slice(0, call.indexOf("("));
            if (!lines[file]?.[line - 1]?.includes(functionName)) wrong.push(`${call} at ${at}: ${lines[file]?.[line - 1]}`);
            if (!pages.has(file)) pages.set(file, await (await fetch(`/lab/source/${program}/${file}.html`)).text());
            if (!pages.get(file).includes(`id="L${line}"`)) wrong.push(`${file}.html has no line ${line}`);
          }
        }
        return { wrong, count };
      }, name);
      assert.deepEqual(checked.wrong, [], name);
      assert.ok(checked.count > 100, `${name}: ${checked.count} calls`);
    }
    assert.deepEqual(errors, []);
  });

  test("a patched program's calls name the patched source's lines", async () => {
    const { page } = await labOrigin();
    await page.evaluate(`window.listsOf = ${listsOf}`);
    const view = await startPosed(page, "swapped");
    const { frame } = await lists(page, view);
    const [translation] = frame.filter(({ call }) => call.startsWith("glTranslatef"));
    const patchedLines = await page.evaluate(async () => (await import("/lab/source/swapped/lines.js")).lines);
    const [file, line] = translation.at.split(":");
    assert.equal(file, "src/render/display.cpp");
    assert.match(patchedLines[file][line - 1], /glTranslatef\(xTran/);
    assert.match(patchedLines[file][line - 2], /glRotatef\(body_Rot/, "in the patched copy, after the turn");
  });

  test("each of glBegin's modes draws what GL draws of it: outlines for a line loop", async () => {
    const { page, errors } = await labOrigin();
    await page.evaluate(`window.listsOf = ${listsOf}`);
    const view = await startPosed(page, asWritten.name);
    const { frame } = await lists(page, view);
    const begins = frame.flatMap(({ call }, i) => (call === "glBegin(GL_POLYGON)" ? [i] : []));
    const drawnWith = async (edit) => {
      await page.evaluate(([view, edits]) => modules[view].ccall("LabSetEdits", null, ["string"], [edits]), [view, begins.map(edit).join("\n")]);
      await redraw(page, view);
      return picture(page, view);
    };
    const [filled, outlined, none, dotted] = [
      await drawnWith(() => ""),
      await drawnWith((i) => `f ${i} a 0 ${GL_LINE_LOOP}`),
      await drawnWith((i) => `f ${i} o`),
      await drawnWith((i) => `f ${i} a 0 ${GL_POINTS}`),
    ];
    assert.ok(!same(outlined, filled), "outlines are not the faces");
    assert.ok(!same(outlined, none), "outlines are there");
    assert.ok(!same(dotted, none) && !same(dotted, outlined), "the corners are there, alone");
    assert.deepEqual(errors, []);
  });

  test("values GL refuses or that would stall the page leave the program drawing, in bounded memory", async () => {
    const { page, errors } = await labOrigin();
    await page.evaluate(`window.listsOf = ${listsOf}`);
    const view = await startPosed(page, asWritten.name);
    const { window: windowList, frame } = await lists(page, view);
    const at = (list, name, nth = 0) => list.map(({ call }, i) => (call.startsWith(`${name}(`) ? i : -1)).filter((i) => i >= 0).at(nth);
    const torus = at(frame, "glutSolidTorus");
    const rotation = at(frame, "glRotatef", 2);
    const pops = frame.filter(({ call }) => call === "glPopMatrix()").length;
    const cases = [
      [`f ${torus} a 2 0`, /glutSolidTorus\(0.15, 0.4, 0, 100\)/],
      [`f ${torus} a 3 -5`, /glutSolidTorus\(0.15, 0.4, 5, -5\)/],
      [`f ${torus} a 2 2000000000\nf ${torus} a 3 2000000000`, /glutSolidTorus\(0.15, 0.4, 2000000000, 2000000000\)/],
      [`f ${torus} a 0 1e300`, /glutSolidTorus\(1e\+300, 0.4, 5, 100\)/],
      [`f ${rotation} a 1 0\nf ${rotation} a 2 0\nf ${rotation} a 3 0`, /glRotatef\([^,]+, 0, 0, 0\)/],
      [`f ${at(frame, "glBegin")} a 0 1\nf ${at(frame, "glBegin", 1)} a 0 99`, /glBegin\(GL_LINES\)/],
      [`f ${at(frame, "glEnd")} o`, /glEnd\(\)/],
      [`f ${at(frame, "glClear")} a 0 1`, /glClear\(1\)/],
      [`f ${at(frame, "glScalef") ?? at(frame, "glTranslatef")} a 0 3e38\nf ${at(frame, "glTranslatef", 1)} a 0 3e38`, /3e\+38/],
      [`w ${at(windowList, "glOrtho")} a 1 -10`, /glOrtho\(-10, -10,/, "w"],
      [`w ${at(windowList, "glViewport")} a 2 -1`, /glViewport\(0, 0, -1,/, "w"],
      [`f ${at(frame, "glPopMatrix", pops - 1)} o`, /glPopMatrix\(\)/],
    ];
    for (const [edits, shown, list = "f"] of cases) {
      const result = await page.evaluate(
        ([view, edits, list]) => {
          const module = modules[view];
          module.ccall("LabSetEdits", null, ["string"], [edits]);
          if (list === "w") module._LabReshape();
          const memory = [];
          for (let frame = 0; frame < 100; frame++) {
            module._LabRedraw();
            if (frame === 49 || frame === 99) memory.push(module.HEAP8.buffer.byteLength);
          }
          const state = new Float64Array(module.HEAPF64.buffer, module._LabStepState(), 34);
          const text = module.UTF8ToString(list === "w" ? module._LabWindowCalls() : module._LabFrameCalls());
          return { memory, depth: state[32], text };
        },
        [view, edits, list],
      );
      assert.match(result.text, shown, edits);
      assert.equal(result.memory[0], result.memory[1], `${edits}: memory grows`);
      assert.ok(result.depth <= 32, `${edits}: the modelview stack within GL's depth`);
    }
    await page.evaluate((view) => {
      modules[view].ccall("LabSetEdits", null, ["string"], [""]);
      modules[view]._LabReshape();
    }, view);
    await redraw(page, view);
    const back = await startPosed(page, asWritten.name);
    assert.ok(same(await picture(page, view), await picture(page, back)), "put back, the picture as before");
    assert.deepEqual(errors, []);
  });
});
