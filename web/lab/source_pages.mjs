// Writes the sources of one of the lab's programs as it runs them, for the lab to link each call
// to the line that made it: lab/source/PROGRAM/src/…/FILE.html for each file, a page with a
// target a line (#L31), and lab/source/PROGRAM/lines.js, an ES module of every file's lines for
// the lab to show the line's text. PROGRAM is "as-written" or an experiment's name; each file
// is given as its name in the repository and where it is read from (a patched copy, for an
// experiment's patched files).
// node source_pages.mjs LAB PROGRAM NAME=PATH...
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";

const [lab, program, ...files] = process.argv.slice(2);
const out = join(lab, "source", program);
const escape = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
const which = program === "as-written" ? "the program as written" : `the program with the patch of “${program}”`;

// The lab's colours (index.html): text and links 4.5:1 or more against the tint, light or dark.
const style = `
  :root {
    color-scheme: light dark;
    --tint: #dde3e9; --text: #101820; --link: #0b4a84; --face: #fff; --number: #4d5f70; --mark: #fff0a8; --ring: #000;
  }
  @media (prefers-color-scheme: dark) {
    :root { --tint: #1d242b; --text: #e6ecf2; --link: #8fc4ff; --face: #2e3944; --number: #9aaec2; --mark: #5a4a00; --ring: #fff; }
  }
  body { margin: 0 auto; max-width: 1280px; padding: 0 8px; font: 14px/1.4 sans-serif; color: var(--text); background: var(--tint); }
  a { color: var(--link); }
  a:focus-visible { outline: 3px solid var(--ring); outline-offset: 1px; }
  nav a { display: inline-block; line-height: 24px; }
  h1 { margin: 4px 0; font-size: 20px; }
  pre { margin: 8px 0; padding: 4px 0; overflow-x: auto; background: var(--face); }
  pre > span { display: block; padding-right: 8px; }
  pre > span:target { background: var(--mark); }
  .n { display: inline-block; min-width: 4ch; padding: 0 8px; text-align: right; color: var(--number); user-select: none; }`;

const lines = {};
for (const pair of files) {
  const [name, path] = pair.split("=");
  const text = readFileSync(path, "utf8").replace(/\n$/, "").split("\n");
  lines[name] = text;
  const back = "../".repeat(name.split("/").length + 1);
  const numbered = text.map((line, i) => `<span id="L${i + 1}"><span class="n">${i + 1}</span>${escape(line)}</span>`).join("\n");
  const page = `<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>${escape(name)}, ${which} – Car lab</title>
<link rel="icon" href="data:,">
<style>${style}
</style>
</head>
<body>
<nav><a href="${back}">Back to the lab</a></nav>
<main>
<h1>${escape(name)}</h1>
<p>As ${which} runs it in the lab, with its line numbers.</p>
<pre>${numbered}</pre>
</main>
</body>
</html>
`;
  mkdirSync(dirname(join(out, `${name}.html`)), { recursive: true });
  writeFileSync(join(out, `${name}.html`), page);
}
writeFileSync(join(out, "lines.js"), `export const lines = ${JSON.stringify(lines)};\n`);
