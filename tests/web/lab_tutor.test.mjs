// The lab as a tutor, in Chromium: a call chosen by a click or by Enter is shown as chosen; its
// numbers, changed through their spin buttons, reach that view's program and picture, are
// marked, and put back give the same pixels; the guide's "swapped" and "no depth test" made by
// hand in the program as written give the patched programs' pixels; a step shows the frame up to
// a call with its matrices; the address reproduces it all in a new context; the guide's links
// with a change open with it made; refused values change nothing; axe finds nothing with the
// editor open, on a desktop and on a phone.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { describe, test } from "node:test";
import { fileURLToPath } from "node:url";
import { axeFindings } from "./axe.mjs";
import { DEVICES, openPage, serverAndBrowser, settledPicture } from "./browser_page.mjs";
import { WINDOWS, differingPixels, inSight, labStarted, viewCount } from "./lab_page.mjs";
import { readAddress } from "../../web/lab/lab_address.js";

const CANVASES = ["#views > :nth-child(1) canvas", "#views > :nth-child(2) canvas"];
const LISTS = { opening: ".opening-calls", window: ".window-calls", frame: ".frame-calls" };

// Run in the lab: each shown view's lists and notes, as it last drew them.
function viewLists() {
  return lab.views.map((view) =>
    ["opening", "window", "frame"].map((part) => ({
      calls: view[`${part}Calls`],
      notes: view[`${part}Notes`].map((note) => ({ ...note, args: [...note.args] })),
    })),
  );
}

// Run in the lab: the text of the chosen call, and the words a screen reader hears after it.
function chosenCall() {
  const li = document.querySelector("#calls li[aria-current=true]");
  return li && { call: li.querySelector("code").textContent, said: li.querySelector(":scope > .unseen").textContent };
}

// Run in the lab: the picture beside the chosen call's numbers, read through a copy (reading the
// page's own canvas again and again has the browser warn).
function mirrorPicture() {
  const mirror = document.querySelector(".inspector .mirror");
  const copy = Object.assign(document.createElement("canvas"), { width: mirror.width, height: mirror.height });
  const context = copy.getContext("2d", { willReadFrequently: true });
  context.drawImage(mirror, 0, 0);
  const { data, width } = context.getImageData(0, 0, copy.width, copy.height);
  return { data: [...data], width };
}

// The car's width in a picture: its columns with anything darker than the white background
// (nothing where nothing is drawn yet).
function carWidth(picture) {
  const columns = new Set();
  for (let i = 0; i < picture.data.length; i += 4) {
    if (picture.data[i + 3] && picture.data[i] + picture.data[i + 1] + picture.data[i + 2] < 600) columns.add((i / 4) % picture.width);
  }
  return columns.size ? Math.max(...columns) - Math.min(...columns) + 1 : 0;
}

describe("the lab as a tutor, in Chromium", () => {
  const shared = serverAndBrowser();

  async function openLab(hash, context = shared.browser.context, count = viewCount(hash.split("?")[0] || "as-written")) {
    return openPage(context, `${shared.server.url}lab/${hash ? `#${hash}` : ""}`, undefined, (page) => page.waitForFunction(labStarted, count));
  }

  // Clicks the `nth` call of `view`'s list `part` whose name is `name`.
  async function clickCall(page, view, part, name, nth = 0) {
    const at = await page.evaluate(
      ([v, p, n, k]) => lab.views[v][`${p}Calls`].flatMap((call, i) => (call.startsWith(`${n}(`) ? [i] : []))[k],
      [view, part, name, nth],
    );
    await page.locator("#calls details").nth(view).locator(`${LISTS[part]} li`).nth(at).click({ position: { x: 8, y: 8 } });
  }

  // Waits until `view`'s list `part` holds `call` (or, with `absent`, does not).
  const listHolds = (page, view, part, call, absent = false) =>
    page.waitForFunction(([v, p, c, a]) => lab.views[v][`${p}Calls`].includes(c) !== a, [view, part, call, absent]);

  // The width of the car beside the chosen call's numbers, once `wanted(width)`.
  async function mirrorCar(page, wanted) {
    const deadline = Date.now() + 5000;
    for (;;) {
      const width = carWidth(await page.evaluate(mirrorPicture));
      if (wanted(width)) return width;
      assert.ok(Date.now() < deadline, `the car beside the numbers still ${width} pixels wide`);
      await page.waitForTimeout(50);
    }
  }

  const picture = async (page, view = 0) => {
    await page.evaluate((canvas) => document.querySelector(canvas).scrollIntoView({ block: "center" }), CANVASES[view]);
    return settledPicture(page, CANVASES[view]);
  };

  test("choosing by click and by Enter; glOrtho right 30 halves the car, marked, in that view only; put back, the same pixels", async (t) => {
    const { page, errors } = await openLab("swapped");
    try {
      await page.getByRole("button", { name: "Start", exact: true }).click();
      const before = await picture(page);
      const other = await picture(page, 1);
      await clickCall(page, 0, "window", "glOrtho");
      assert.equal((await page.evaluate(chosenCall)).call, "glOrtho(-10, 10, -10, 10, -10, 30)");
      // Where it came from: a relative link to its line, which loads, and the line's text.
      await page.waitForFunction(() => document.querySelector(".inspector .source code")?.textContent);
      const source = await page.evaluate(async () => {
        const link = document.querySelector(".inspector .source a");
        const page = await fetch(link.href);
        const target = new DOMParser().parseFromString(await page.text(), "text/html").getElementById(link.hash.slice(1));
        return { href: link.getAttribute("href"), status: page.status, target: target?.textContent, line: document.querySelector(".inspector .source code").textContent };
      });
      assert.match(source.href, /^source\/as-written\/src\/app\/window_size\.cpp\.html#L\d+$/);
      assert.equal(source.status, 200);
      assert.match(source.target, /glOrtho\(/, "the line the link targets");
      assert.match(source.line, /^glOrtho\(-10\.0, 10\.0/);
      // Beside the numbers, the view as it stands, in sight though the view is scrolled away.
      await page.locator(".inspector .mirror").scrollIntoViewIfNeeded();
      const mirrorBefore = await mirrorCar(page, (width) => width > 0);
      const right = page.getByRole("spinbutton", { name: "glOrtho right" });
      await right.fill("30");
      await listHolds(page, 0, "window", "glOrtho(-10, 30, -10, 10, -10, 30)");
      const mirrorAfter = await mirrorCar(page, (width) => width > 0 && width < mirrorBefore * 0.75);
      const wide = await picture(page);
      t.diagnostic(`the car ${carWidth(before)} then ${carWidth(wide)} pixels wide; beside the numbers ${mirrorBefore} then ${mirrorAfter}`);
      assert.ok(Math.abs(carWidth(wide) / carWidth(before) - 0.5) < 0.03, `the car ${carWidth(before)} then ${carWidth(wide)} wide`);
      assert.ok(Math.abs(mirrorAfter / mirrorBefore - 0.5) < 0.1, `beside the numbers the car ${mirrorBefore} then ${mirrorAfter} wide`);
      assert.equal(differingPixels([await picture(page, 1), other]), 0, "the other view changed");
      const marks = await page.evaluate(() => {
        const li = document.querySelector("#calls li[aria-current=true]");
        return { said: li.querySelector(":scope > .unseen").textContent, edited: [...li.querySelectorAll(":scope > code > span")].map((s) => s.classList.contains("edited")) };
      });
      assert.match(marks.said, /changed/);
      assert.deepEqual(marks.edited, [false, true, false, false, false, false]);

      await page.getByRole("button", { name: "Put back glOrtho right" }).click();
      await listHolds(page, 0, "window", "glOrtho(-10, 10, -10, 10, -10, 30)");
      assert.equal(differingPixels([await picture(page), before]), 0, "pixels after Put back");

      // The keyboard: into the frame's calls, down two, Enter chooses; Down in its spin button
      // steps a colour by a tenth.
      await page.locator("#calls details").first().locator(".frame-calls li").first().focus();
      await page.keyboard.press("ArrowDown");
      await page.keyboard.press("Enter");
      assert.equal((await page.evaluate(chosenCall)).call, "glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT)");
      await page.keyboard.press("ArrowUp");
      await page.keyboard.press("Enter");
      assert.equal((await page.evaluate(chosenCall)).call, "glClearColor(1, 1, 1, 1)");
      await page.getByRole("spinbutton", { name: "glClearColor green" }).focus();
      await page.keyboard.press("ArrowDown");
      await listHolds(page, 0, "frame", "glClearColor(1, 0.9, 1, 1)");
      await page.getByRole("button", { name: "Put everything back" }).first().click();
      await listHolds(page, 0, "frame", "glClearColor(1, 1, 1, 1)");
      assert.equal(differingPixels([await picture(page), before]), 0, "pixels after Put everything back");
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });

  test("made by hand in the program as written, swapped (a move) and no depth test (a call left out) give the patched programs' pixels at the guide's pose; put back, they differ again", async () => {
    // [experiment, the list, the call, its place among those named alike, the button]
    const cases = [
      ["swapped", "frame", "glTranslatef", 0, "Move later"],
      ["no-depth-test", "opening", "glEnable", 0, "Leave out"],
    ];
    for (const [name, part, call, nth, press] of cases) {
      const { page, errors } = await openLab(name);
      try {
        await clickCall(page, 0, part, call, nth);
        await page.evaluate(() => (lab.views[0].module.before = true));
        await page.getByRole("button", { name: press, exact: true }).click();
        // A call of the opening left out starts the program anew.
        await page.waitForFunction(
          (p) => lab.views[0][`${p}Notes`].some((note) => note.out || note.moved) && lab.views[0].module?.before !== (p === "opening"),
          part,
        );
        const said = await page.evaluate(chosenCall);
        assert.match(said.said, part === "opening" ? /left out/ : /moved/, `${name}: ${JSON.stringify(said)}`);
        // The focus stays where it was in the editor, through a list made anew and a start anew.
        const focused = await page.evaluate(() => document.activeElement.closest(".inspector") && document.activeElement.textContent);
        assert.equal(focused, part === "opening" ? "Put back in" : press, `${name}: the focus`);
        await page.getByRole("button", { name: "The guide's pose", exact: true }).click();
        assert.equal(differingPixels([await picture(page), await picture(page, 1)]), 0, `${name}: pixels differing from the patched program's`);
        const putBack = part === "opening" ? "Put back in" : "Put back in place";
        await page.getByRole("button", { name: putBack, exact: true }).click();
        await page.waitForFunction((p) => !lab.views[0][`${p}Notes`].some((note) => note.out || note.moved), part);
        await page.getByRole("button", { name: "The guide's pose", exact: true }).click();
        assert.ok(differingPixels([await picture(page), await picture(page, 1)]) > 100, `${name}: put back, as the patched program`);
        assert.deepEqual(errors, []);
      } finally {
        await page.close();
      }
    }
  });

  test("The frame up to here: at the first glPushMatrix nothing drawn yet, its matrices as tables, the modelview stack 2 deep; Next and Previous call by button and Alt+arrows; left, the whole frame", async () => {
    const { page, errors } = await openLab("");
    try {
      await page.getByRole("button", { name: "Start", exact: true }).click();
      const whole = await picture(page);
      await clickCall(page, 0, "frame", "glPushMatrix");
      await page.getByRole("button", { name: "The frame up to here" }).click();
      await page.waitForFunction(() => /modelview 2/.test(document.querySelector(".inspector .depths")?.textContent));
      const tables = await page.evaluate(() =>
        [...document.querySelectorAll(".inspector table")].map((table) => ({
          caption: table.caption.textContent,
          heads: [...table.querySelectorAll("th")].map((th) => th.scope),
          cells: [...table.tBodies[0].rows].map((row) => [...row.cells].slice(1).map((cell) => Number(cell.textContent))),
        })),
      );
      const ortho = [[0.1, 0, 0, 0], [0, 0.1, 0, 0], [0, 0, -0.05, -0.5], [0, 0, 0, 1]];
      const identity = [[1, 0, 0, 0], [0, 1, 0, 0], [0, 0, 1, 0], [0, 0, 0, 1]];
      assert.deepEqual(tables, [
        { caption: "Modelview matrix", heads: [...new Array(4).fill("col"), ...new Array(4).fill("row")], cells: identity },
        { caption: "Projection matrix", heads: [...new Array(4).fill("col"), ...new Array(4).fill("row")], cells: ortho },
      ]);
      const blank = await picture(page);
      assert.equal(carWidth(blank), 0, "something drawn before the first glPushMatrix");
      const stepped = async () => [(await page.evaluate(chosenCall)).call];
      await page.getByRole("button", { name: "Next call" }).click();
      assert.match((await stepped())[0], /^glTranslatef\(/);
      await page.keyboard.press("Alt+ArrowDown");
      assert.match((await stepped())[0], /^glRotatef\(/);
      await page.keyboard.press("Alt+ArrowUp");
      await page.getByRole("button", { name: "Previous call" }).click();
      assert.equal((await stepped())[0], "glPushMatrix()");
      // Up to the last call is the whole frame; so is the frame once the step is left.
      const last = await page.evaluate(() => lab.views[0].frameCalls.length - 1);
      await page.evaluate((at) => lab.views[0].frameList.shownItems[at].li.click(), last);
      assert.equal(differingPixels([await picture(page), whole]), 0, "up to the last call");
      await page.getByRole("button", { name: "The frame up to here" }).click();
      assert.equal(await page.evaluate(() => document.querySelector(".inspector table")), null);
      assert.equal(differingPixels([await picture(page), whole]), 0, "the step left");
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });

  test("the address holds it all: a new context opens it with the same lists and pictures", async () => {
    const { page, errors } = await openLab("swapped");
    const fresh = await shared.browser.newContext(DEVICES.desktop);
    try {
      await page.getByRole("button", { name: "The guide's pose", exact: true }).click();
      await clickCall(page, 0, "window", "glOrtho");
      await page.getByRole("spinbutton", { name: "glOrtho left" }).fill("-14");
      await listHolds(page, 0, "window", "glOrtho(-14, 10, -10, 10, -10, 30)");
      await clickCall(page, 1, "frame", "glRotatef", 2);
      await page.getByRole("button", { name: "Leave out", exact: true }).click();
      await clickCall(page, 1, "frame", "glutSolidTorus", 1);
      await page.getByRole("spinbutton", { name: "glutSolidTorus rings" }).fill("7");
      await page.getByRole("button", { name: "The frame up to here" }).click();
      await page.getByRole("button", { name: "Copy link" }).click();
      const address = await page.evaluate(() => location.href);
      assert.match(address, /#swapped\?scene=.*&as-written=w_3_a_0_-14&swapped=.*&step=swapped_\d+$/);
      const pictures = [await picture(page), await picture(page, 1)];
      const lists = await page.evaluate(viewLists);

      const { page: again, errors: againErrors } = await openPage(fresh, address, undefined, (p) => p.waitForFunction(labStarted, 2));
      await again.waitForFunction((count) => lab.views[1].edits.length === count && document.querySelector(".inspector .depths")?.textContent, 2);
      assert.deepEqual(await again.evaluate(viewLists), lists);
      assert.equal(differingPixels([await picture(again), pictures[0]]), 0, "as written");
      assert.equal(differingPixels([await picture(again, 1), pictures[1]]), 0, "with the patch, stepped");
      assert.deepEqual([...errors, ...againErrors], []);
    } finally {
      await page.close();
      await fresh.close();
    }
  });

  test("the guide's links with a change open the lab with it made; a malformed address opens it as without, saying so", async () => {
    const guide = readFileSync(fileURLToPath(new URL("../../docs/drawing.md", import.meta.url)), "utf8");
    const links = [...guide.matchAll(/\]\(lab\/(#[^)\s]*\?[^)\s]*)\)/g)].map(([, hash]) => hash);
    assert.ok(links.some((l) => l.includes("w_3_a_")) && links.some((l) => l.includes("f_")), `the guide's links: ${links}`);
    for (const hash of links) {
      const { name, edits } = readAddress(hash, ["as-written"]);
      const { page, errors } = await openLab(hash.slice(1), undefined, viewCount(name));
      try {
        const asked = edits.get("as-written");
        await page.waitForFunction((count) => lab.views[0].edits.length === count, asked.length);
        const made = await page.evaluate((changes) => {
          const view = lab.views[0];
          const part = { o: "opening", w: "window", f: "frame" };
          return changes.map(({ list, index, arg }) => {
            const at = view[`${part[list]}Notes`].findIndex((note) => note.index === index);
            return Number(view[`${part[list]}Calls`][at].slice(view[`${part[list]}Calls`][at].indexOf("(") + 1, -1).split(", ")[arg]);
          });
        }, asked);
        assert.deepEqual(made, asked.map((edit) => edit.value), hash);
        assert.deepEqual(errors, []);
      } finally {
        await page.close();
      }
    }
    const { page, errors } = await openLab("swapped?scene=1,2&as-written=f_99999_o,f_3_a_0_x&step=nowhere_2");
    try {
      await page.waitForFunction(() => document.getElementById("address-problems").textContent);
      assert.deepEqual(await page.evaluate(() => lab.views.map((view) => view.edits.length)), [0, 0]);
      assert.match(await page.evaluate(() => document.getElementById("address-problems").textContent), /scene.*f_3_a_0_x.*nowhere_2.*f 99999 o/);
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });

  test("refused values: each says why next to its field, the picture and the list stay, the page works", async () => {
    const { page, errors } = await openLab("");
    try {
      // [the call, its list, the spin button, the value typed]
      const cases = [
        ["glutSolidTorus", "frame", "glutSolidTorus nsides", "0"],
        ["glutSolidTorus", "frame", "glutSolidTorus rings", "-3"],
        ["glutSolidTorus", "frame", "glutSolidTorus rings", "100000"],
        ["glutSolidTorus", "frame", "glutSolidTorus nsides", "2.5"],
        ["glutSolidTorus", "frame", "glutSolidTorus innerRadius", "1e12"],
        ["glutSolidTorus", "frame", "glutSolidTorus innerRadius", ""],
        ["glOrtho", "window", "glOrtho left", "10"],
        ["glViewport", "window", "glViewport width", "-1"],
        ["glColor3f", "frame", "glColor3f red", "4"],
      ];
      const before = await picture(page);
      const lists = await page.evaluate(viewLists);
      for (const [call, part, name, typed] of cases) {
        await clickCall(page, 0, part, call);
        const field = page.getByRole("spinbutton", { name });
        await field.fill(typed);
        await field.press("Tab");
        const message = await page.evaluate((id) => document.getElementById(id).textContent, await field.getAttribute("aria-describedby"));
        assert.match(message, /^Refused: /, `${name} ${typed}`);
        assert.equal(await field.getAttribute("aria-invalid"), "true");
        assert.deepEqual(await page.evaluate(viewLists), lists, `${name} ${typed}: the lists`);
      }
      assert.equal(differingPixels([await picture(page), before]), 0, "the picture");
      await page.getByRole("button", { name: "Forward", exact: true }).click();
      await page.waitForFunction((frame) => lab.views[0].frameCalls.some((call, i) => call !== frame[i]), lists[0][2].calls);
      assert.deepEqual(errors, []);
    } finally {
      await page.close();
    }
  });

  for (const window of [WINDOWS[1], ...WINDOWS.filter((w) => w.phone)]) {
    test(`axe-core finds nothing with a call chosen, changed and stepped to, on ${window.name}; a tap on a phone changes and steps, and after the pose the views and controls are in the window`, async (t) => {
      const touch = window.phone ? { deviceScaleFactor: 3, isMobile: true, hasTouch: true } : {};
      const context = await shared.browser.newContext({ viewport: { width: window.width, height: window.height }, ...touch });
      try {
        const { page, errors } = await openLab("swapped", context);
        const tap = (locator) => (window.phone ? locator.tap() : locator.click());
        await clickCall(page, 0, "frame", "glutSolidTorus");
        await tap(page.getByRole("button", { name: "More: glutSolidTorus nsides" }));
        await page.waitForFunction(() => lab.views[0].frameCalls.includes("glutSolidTorus(0.15, 0.4, 6, 100)"));
        await tap(page.getByRole("button", { name: "The frame up to here" }));
        await page.waitForFunction(() => document.querySelector(".inspector .depths")?.textContent);
        const result = await axeFindings(page);
        t.diagnostic(`axe: ${result.passes} rules pass, to review: ${result.incomplete.join(" ") || "none"}`);
        assert.deepEqual(result.violations, []);
        await page.evaluate(() => scrollTo(0, 0));
        await tap(page.getByRole("button", { name: "The guide's pose", exact: true }));
        assert.ok(await page.evaluate(inSight), "the views and controls out of the window");
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
      }
    });
  }
});
