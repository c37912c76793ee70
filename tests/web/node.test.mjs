// The suite runs on the Node that set-up gave the project, Debian 12's own: on a newer one it
// would pass what fails for a user of a fresh Debian 12, as a lab module once did.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { test } from "node:test";
import { fileURLToPath } from "node:url";

test("the tests run on the project's Node, Debian's", () => {
  const projectNode = fileURLToPath(new URL("../../build/node/bin/node", import.meta.url));
  const version = execFileSync(projectNode, ["--version"], { encoding: "utf8" }).trim();
  assert.equal(process.version, version);
});
