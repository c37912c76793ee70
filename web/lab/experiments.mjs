// Writes what the lab knows of the guide's experiments as an ES module: for each, its title and
// question in the guide's words, its section of the guide, whether it is an exercise, and the
// scene's numbers in the pose of its picture; and beside it, about/NAME.js for each, its patch
// and what to look for in its picture, which the lab loads only when it shows them (an
// exercise's answer only when asked for). Everything comes from docs/drawing.md through
// tools/guide-experiments.sh; the numbers from the program's own handlers (lab_pose). Fails,
// saying which, where the guide does not link an experiment to the lab, links the lab to none,
// or links it with a state (a change to try, "lab/#NAME?…") the lab cannot read.
// Run from the project's folder: node experiments.mjs LAB_POSE_JS GUIDE_URL OUT
import { execFileSync } from "node:child_process";
import { existsSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { readAddress } from "./lab_address.js";

const [labPose, guideUrl, out] = process.argv.slice(2);
// The guide links to the lab as "lab/", relative: beside the published guide that is the lab, and
// in the source the folder docs/lab, whose README says how to open it.
const labUrl = "lab/";
const tool = (...args) => execFileSync("sh", ["tools/guide-experiments.sh", ...args], { encoding: "utf8" });
const lines = (text) => text.split("\n").filter(Boolean);

const poses = new Map();
function pose(input) {
  if (!poses.has(input)) {
    const numbers = execFileSync("node", [labPose, ...input.split(" ")], { encoding: "utf8" });
    poses.set(input, numbers.trim().split(" ").map(Number));
  }
  return poses.get(input);
}

const escape = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
// The guide's Markdown as far as its questions use it: code, and links within the guide.
const html = (markdown) =>
  escape(markdown)
    .replace(/`([^`]+)`/g, "<code>$1</code>")
    .replace(/\[([^\]]+)\]\(#([a-z0-9-]+)\)/g, (_, text, anchor) => `<a href="${guideUrl}#${anchor}">${text}</a>`);

// What to look for: the picture's caption, then the paragraph after it, if any.
const about = new Map(lines(tool("about")).map((line) => {
  const [name, section, title, question, caption, look] = line.split("|");
  const lookFor = html(`${caption}.${look ? ` ${look}` : ""}`);
  return [name, { section, title: title.replace(/\.$/, ""), question: html(question), exercise: section === "exercises", lookFor }];
}));

// The program as written comes first, in the guide's pose; then each experiment with a patch.
const listed = lines(tool("list")).map((line) => line.split("|"));
const guidePose = listed.find(([name]) => name === "pose")[2];
const experiments = [{ name: "as-written", title: "The program as written", section: "3-the-orbit-turning-the-whole-scene", exercise: false, pose: pose(guidePose) }];
const shown = new Map([["as-written", { patch: "", lookFor: about.get("pose").lookFor }]]);
for (const [name, files, input] of listed) {
  if (!files) continue;
  const { lookFor, ...known } = about.get(name);
  experiments.push({ name, ...known, pose: pose(input) });
  shown.set(name, { patch: tool("patch", name), lookFor });
}

const guide = readFileSync("docs/drawing.md", "utf8");
// Every link that names the lab: "lab/" itself, or one of its experiments.
const linked = [...guide.matchAll(/\]\(([^)\s]*\blab\/[^)\s]*)\)/g)].map(([, url]) => url);
const problems = [];
if (!existsSync("docs/lab/README.md")) problems.push("its links to lab/ find no docs/lab/README.md");
for (const { name } of experiments.slice(1)) {
  if (!linked.includes(`${labUrl}#${name}`)) problems.push(`no link to ${labUrl}#${name}`);
}
const names = experiments.map((e) => e.name);
for (const url of linked) {
  if (url === labUrl) continue;
  const address = url.startsWith(`${labUrl}#`) ? readAddress(url.slice(labUrl.length), names) : null;
  if (!address?.name) problems.push(`a link to ${url}, which the lab does not have`);
  else if (address.problems.length) problems.push(`a link to ${url}, in which the lab cannot read ${address.problems.join(", ")}`);
}
if (problems.length) {
  console.error(`docs/drawing.md: ${problems.join("; ")}`);
  process.exit(1);
}

const made = "// Made by experiments.mjs from docs/drawing.md.\n";
writeFileSync(out, `${made}export const guide = ${JSON.stringify(guideUrl)};\nexport const experiments = ${JSON.stringify(experiments, null, 1)};\n`);
mkdirSync(join(dirname(out), "about"), { recursive: true });
for (const [name, { patch, lookFor }] of shown) {
  writeFileSync(join(dirname(out), "about", `${name}.js`), `${made}export const patch = ${JSON.stringify(patch)};\nexport const lookFor = ${JSON.stringify(lookFor)};\n`);
}
