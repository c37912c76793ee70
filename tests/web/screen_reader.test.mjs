// The page heard through Orca in Firefox and in Chromium, as a blind user meets it: a walk by
// keyboard, with what Orca said read back from speech-dispatcher. Each press must be heard once,
// as one message of its own, runs of identical presses each heard (Orca in Chromium passes over
// a message equal to the one before), the words must go the way the button's name says, the
// hint on the picture is said once, and nothing is said twice at load.
import assert from "node:assert/strict";
import { fileURLToPath } from "node:url";
import { test } from "node:test";
import { startServer } from "./browser_page.mjs";
import { startDesktop } from "./screen_reader.mjs";

const CANVAS_NAME = fileURLToPath(new URL("canvas_name.py", import.meta.url));
const HINT = "In focus mode, the arrow keys drive.";
const START_SENTENCE = "The car seen from its left, at its own height: not turned, front wheels straight, at its start.";
// How many times `words` come in `lines`, within lines or across them.
const count = (lines, words) => lines.join(" ").split(words).length - 1;
const forward = (step, lengths) => `Forward, step ${step}, ${lengths} car lengths away.`;

for (const browser of ["firefox", "chromium"]) {
  test(`Orca in ${browser}: the picture says how to drive, once, and every press is heard once, in words that agree with the button`, async (t) => {
    const started = Date.now();
    const server = await startServer();
    const desk = await startDesktop(server.url, browser);
    try {
      // The page is there once AT-SPI shows the canvas named for a drawn picture.
      await desk.run("/usr/bin/python3", [CANVAS_NAME, browser], { env: desk.env });
      // Orca reads the page once it has told it has loaded, which can come after the canvas is
      // named, and a busy machine can pause it for longer than heardFrom waits: its reading is
      // over at the page's last control.
      await desk.until("Orca's reading of the page", () => desk.said().includes("Steer right"), 120000);
      const load = await desk.heardFrom(0);
      t.diagnostic(`at load: ${JSON.stringify(load)}`);
      // Presses a key once Orca has finished what it was saying, and gives what Orca said for
      // it, noted in the test's output: at least a line, after Orca's echo of the keys it echoes.
      const step = async (key) => {
        const from = desk.said().length;
        await desk.key(key);
        const lines = await desk.heardFrom(from, ["Tab", "Return"].includes(key) ? 2 : 1);
        t.diagnostic(`${key}: ${JSON.stringify(lines)}`);
        return lines;
      };
      // A press heard as one message: its words, besides Orca's echo of the key.
      const heard = async (key, words) => {
        const lines = (await step(key)).filter((line) => line !== key.toLowerCase());
        assert.deepEqual(lines, [words], key);
      };
      // Tab until `words` are heard. Where Tab starts depends on how far Orca's reading of the
      // page had got when the first key stopped it, and from the last button Tab goes on through
      // the browser's toolbar and back into the page: at most about twenty stops in all.
      const tabTo = async (words) => {
        for (let i = 0; i < 30; i++) {
          const lines = await step("Tab");
          if (lines.some((line) => line.includes(words))) return lines;
        }
        assert.fail(`Tab never reached "${words}"`);
      };

      // Orca reads the page at load: the hint once, nothing twice (a role's own word aside,
      // "link" or "push button"), and no empty status bar.
      const roleWord = /^(link|push button|panel|heading level \d|canvas|clickable)$/;
      const repeated = load.filter((line, i) => line && !roleWord.test(line) && load.indexOf(line) !== i);
      assert.deepEqual(repeated, [], "said twice at load");
      assert.equal(count(load, HINT), 1, JSON.stringify(load));
      assert.ok(!load.some((line) => /statusbar/i.test(line)), JSON.stringify(load));

      // On the picture, the user hears what it shows and how to drive there, once.
      const picture = await tabTo(START_SENTENCE);
      assert.equal(count(picture, HINT), 1, JSON.stringify(picture));
      // Orca stays in browse mode there; its own key (Insert+A) turns on focus mode, and then
      // the arrows reach the page.
      assert.ok((await step("Insert+a")).includes("Focus mode"));
      for (const [n, lengths] of [[1, "0.1"], [2, "0.1"], [3, "0.2"], [4, "0.3"]]) await heard("Up", forward(n, lengths));
      // The next Tab is the first Turn view button, and Orca is back in browse mode.
      const turn = await step("Tab");
      assert.ok(turn.includes("View from further left push button."), JSON.stringify(turn));
      for (const where of [
        "its left, 15 degrees to the front",
        "its left, 30 degrees to the front",
        "its front left",
        "its front, 30 degrees to the left",
        "its front, 15 degrees to the left",
      ]) {
        await heard("Return", `Further left, ${where}.`);
      }
      // On to Forward, as a user does, and four presses; then Steer right, four presses.
      await tabTo("Forward push button.");
      for (const [n, lengths] of [[5, "0.3"], [6, "0.4"], [7, "0.4"], [8, "0.5"]]) await heard("Return", forward(n, lengths));
      await tabTo("Steer right push button.");
      for (const angle of ["half a degree", "1 degree", "1.5 degrees", "2 degrees"]) await heard("Return", `Wheels ${angle} right.`);
    } finally {
      await desk.stop();
      await server.stop();
    }
    t.diagnostic(`the walk took ${((Date.now() - started) / 1000).toFixed(0)} s`);
  });
}
