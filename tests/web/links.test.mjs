// The links among the viewer, the guide and the lab, and the page's ways on to the forge, in the
// page `scripts/web.sh serve` serves and in the one the release ships (its web tarball, made by
// the release's own step, `scripts/web.sh tarball`). The viewer, the guide (drawing.html, made
// from docs/drawing.md) and the lab link to each other by relative names, and every such link
// must load, its anchor included, with no request leaving the host. The page links to the forge
// only where the build was given one (CAR_FORGE_URL), and the forge is not reached: a click on
// its address is answered here.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";
import { axeFindings } from "./axe.mjs";
import { DEVICES, openPage, pageDir, startBrowser, startServer, waitForFirstFrame } from "./browser_page.mjs";
import { experiments, labStarted, labUrl, viewCount } from "./lab_page.mjs";

const repo = fileURLToPath(new URL("../..", import.meta.url));

// What the build knows: the project's forge, if it was given one, and its version.
const cache = readFileSync(join(pageDir, "../CMakeCache.txt"), "utf8");
const cached = (name) => cache.match(new RegExp(`^${name}:[A-Z]+=(.*)$`, "m"))[1];
const HOME = cached("CAR_FORGE_URL");
const VERSION = cached("CMAKE_PROJECT_VERSION");

// The ways on, in order: the guide beside the page, by its relative name, and the forge where
// there is one.
const GUIDE = ["How the car is drawn", "drawing.html"];
const FORGE = HOME
  ? [
      ["Source", HOME],
      ["Downloads", `${HOME}/releases/tag/v${VERSION}`],
    ]
  : [];

// Every page among the viewer, the guide and the lab, at each address that gives it other
// links (the lab's "This in the guide" follows its experiment), and what each waits for.
const PAGES = [
  ["", waitForFirstFrame],
  [GUIDE[1], (page) => page.waitForLoadState("load")],
  ...experiments.map(({ name }) => [labUrl("", name), (page) => page.waitForFunction(labStarted, viewCount(name))]),
];

// The ids of a page's elements, as served.
const ids = (html) => new Set([...html.matchAll(/\sid="([^"]+)"/g)].map(([, id]) => id));
describe("the ways on", () => {
  let unpacked;
  let browser;
  before(async () => {
    unpacked = mkdtempSync(join(tmpdir(), "car-release-"));
    execFileSync(join(repo, "scripts/web.sh"), ["tarball", unpacked], {
      env: { ...process.env, SOURCE_DATE_EPOCH: "0" },
      stdio: ["ignore", "ignore", "inherit"],
    });
    execFileSync("tar", ["-xzf", join(unpacked, `car-${VERSION}-web.tar.gz`), "-C", unpacked]);
    browser = await startBrowser();
  });
  after(async () => {
    await browser?.close();
    if (unpacked) rmSync(unpacked, { recursive: true, force: true });
  });

  for (const device of ["desktop", "phone"]) {
    for (const scheme of ["light", "dark"]) {
      test(`the guide: axe-core finds nothing against WCAG 2.2 A and AA or its best practices, ${device}, ${scheme}`, async (t) => {
        const server = await startServer();
        const context = await browser.newContext({ ...DEVICES[device], colorScheme: scheme });
        try {
          const { page, errors } = await openPage(context, `${server.url}${GUIDE[1]}`, undefined, (tab) => tab.waitForLoadState("load"));
          const tint = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
          assert.equal(tint, scheme === "dark" ? "rgb(29, 36, 43)" : "rgb(255, 255, 255)");
          const result = await axeFindings(page);
          t.diagnostic(`axe: ${result.passes} rules pass, to review: ${result.incomplete.join(" ") || "none"}`);
          assert.deepEqual(result.violations, []);
          // Nothing wider than the screen: the page never scrolls sideways.
          assert.ok(await page.evaluate(() => document.documentElement.scrollWidth <= innerWidth));
          assert.deepEqual(errors, []);
        } finally {
          await context.close();
          await server.stop();
        }
      });
    }
  }

  for (const [where, folder] of [
    ["the served page", () => pageDir],
    ["the release's web tarball", () => join(unpacked, `car-${VERSION}-web`)],
  ]) {
    test(`${where}: each link leads where the build says, and a click follows it`, async () => {
      if (HOME) assert.match(HOME, /^https:\/\/[^/]+\/\S+[^/]$/);
      const server = await startServer(folder());
      const context = await browser.newContext(DEVICES.desktop);
      try {
        const { page, errors } = await openPage(context, server.url);
        const links = await page.getByRole("navigation", { name: "Ways on" }).getByRole("link").all();
        const found = await Promise.all(links.map(async (link) => [await link.innerText(), await link.evaluate((a) => a.href)]));
        assert.deepEqual(found, [[GUIDE[0], `${server.url}${GUIDE[1]}`], ...FORGE]);
        // Every link on the page: into its own folder it must load; elsewhere it is a way on.
        const hrefs = await page.evaluate(() => [...document.links].map((a) => a.href));
        for (const href of hrefs) {
          if (href.startsWith(server.url)) {
            const status = await page.evaluate((url) => fetch(url).then((r) => r.status), href);
            assert.equal(status, 200, href);
          } else {
            assert.ok(FORGE.some(([, way]) => way === href), `${href} is no way on`);
          }
        }
        // The forge, answered here: a click on each link loads its address in the same tab.
        if (HOME) await context.route(`${HOME}**`, (route) => route.fulfill({ contentType: "text/plain", body: "the forge" }));
        for (const [name, href] of FORGE) {
          const tab = await context.newPage();
          await tab.goto(server.url);
          await Promise.all([tab.waitForURL(href), tab.getByRole("link", { name, exact: true }).click()]);
          assert.equal(await tab.innerText("body"), "the forge", name);
          await tab.close();
        }
        // The guide and the lab, in the page's own folder.
        for (const [name, path, title] of [
          [GUIDE[0], GUIDE[1], "How the car is drawn – Car"],
          ["the lab", "lab/", "The program as written – Car lab"],
        ]) {
          const tab = await context.newPage();
          await tab.goto(server.url);
          await Promise.all([tab.waitForURL(`${server.url}${path}`), tab.getByRole("link", { name, exact: true }).click()]);
          assert.equal(await tab.title(), title);
          await tab.close();
        }
        assert.deepEqual(errors, []);
      } finally {
        await context.close();
        await server.stop();
      }
    });

    test(`${where}: the viewer, the guide and the lab link to each other by relative names, each link loads with its anchor, with no request leaving the host, and the guide and the lab visited are kept offline`, async () => {
      const server = await startServer(folder());
      // No service worker: the routes below would not see what it fetched for a page.
      const context = await browser.newContext({ ...DEVICES.desktop, serviceWorkers: "block" });
      const offline = await browser.newContext(DEVICES.desktop);
      const away = [];
      await context.route("**", (route) => {
        if (route.request().url().startsWith(server.url)) return route.continue();
        away.push(route.request().url());
        return route.abort();
      });
      const served = new Map();
      const serve = async (url) => {
        if (!served.has(url)) {
          const response = await fetch(url);
          served.set(url, { status: response.status, text: await response.text() });
        }
        return served.get(url);
      };
      try {
        const fromGuide = [];
        for (const [path, started] of PAGES) {
          const { page, errors } = await openPage(context, `${server.url}${path}`, undefined, started);
          const seen = await page.evaluate(() => ({
            links: [...document.links].map((a) => ({ raw: a.getAttribute("href"), href: a.href })),
            pictures: [...document.images].map((img) => ({ src: img.currentSrc, drawn: img.complete && img.naturalWidth > 0 })),
            ids: [...document.querySelectorAll("[id]")].map((element) => element.id),
          }));
          for (const { src, drawn } of seen.pictures) assert.ok(drawn, `${path}: ${src} is not drawn`);
          for (const { raw, href } of seen.links) {
            const where = `${path || "the viewer"}: ${raw}`;
            if (!href.startsWith(server.url)) {
              // Elsewhere: only the viewer's ways on to the forge, and the guide's reference pages.
              const forge = FORGE.some(([, way]) => way === href);
              const reference = path === GUIDE[1] && !(HOME && href.startsWith(new URL(HOME).origin));
              assert.ok(forge ? path === "" : reference, `${where} leaves the page's folder`);
              continue;
            }
            assert.doesNotMatch(raw, /^([a-z]+:|\/)/, `${where} is not relative`);
            const [file, anchor] = href.split("#");
            const { status, text } = await serve(file);
            assert.equal(status, 200, `${where} does not load`);
            // A link to the lab with a change made ("lab/#NAME?…") is one to its experiment too.
            const [target, state] = (anchor ?? "").split("?");
            if (path === GUIDE[1] && file === `${server.url}lab/` && state === undefined) fromGuide.push(target);
            if (!anchor) continue;
            const here = file === page.url().split("#")[0] ? seen.ids : [];
            const known = ids(text).has(anchor) || here.includes(anchor);
            const experiment = file === `${server.url}lab/` && experiments.some(({ name }) => name === target);
            assert.ok(known || experiment, `${where}: no ${anchor} there`);
          }
          assert.deepEqual(errors, [], path);
          await page.close();
        }
        // The lab from the guide, and each experiment with a patch once.
        assert.ok(fromGuide.includes(""), "the guide links to the lab");
        assert.deepEqual(fromGuide.filter(Boolean).sort(), experiments.slice(1).map(({ name }) => name).sort());
        assert.deepEqual(away, []);

        // Once the viewer has been visited, the guide opens with no network, with its pictures,
        // and so does an experiment of the lab opened once.
        const { page } = await openPage(offline, server.url);
        await page.evaluate(() => navigator.serviceWorker.ready);
        const [, labStart] = PAGES.find(([path]) => path === labUrl("", "swapped"));
        await page.goto(`${server.url}${labUrl("", "swapped")}`);
        await labStart(page);
        // Kept as it loads: every file the lab loaded is in the cache before the network goes.
        // Each poll starts a look in the caches and answers with the last one's finding.
        await page.waitForFunction(() => {
          const loaded = [location.href.split("#")[0], ...performance.getEntriesByType("resource").map((r) => r.name)];
          Promise.all(loaded.map((url) => caches.match(url))).then((found) => (window.labKept = found.every(Boolean)));
          return window.labKept;
        });
        await server.stop();
        await offline.setOffline(true);
        await page.goto(`${server.url}${GUIDE[1]}`);
        assert.equal(await page.title(), "How the car is drawn – Car");
        const drawn = await page.evaluate(() => [...document.images].map((img) => img.complete && img.naturalWidth > 0));
        assert.ok(drawn.length > 0 && drawn.every(Boolean), "the guide's pictures, offline");
        await Promise.all([page.waitForURL(`${server.url}${labUrl("", "swapped")}`), page.click('a[href="lab/#swapped"]')]);
        await labStart(page);
      } finally {
        await context.close();
        await offline.close();
        await server.stop();
      }
    });
  }
});
