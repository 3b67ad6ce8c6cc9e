// Validates each .glb named on the command line with the Khronos glTF validator and prints one
// line of JSON per file: its name, the counts of errors and warnings, the triangles it draws and
// every message.
const validator = require('gltf-validator');
const fs = require('fs');

(async () => {
  for (const file of process.argv.slice(2)) {
    const report = await validator.validateBytes(new Uint8Array(fs.readFileSync(file)));
    console.log(JSON.stringify({
      file,
      errors: report.issues.numErrors,
      warnings: report.issues.numWarnings,
      triangles: report.info.totalTriangleCount,
      messages: report.issues.messages.map((m) => `${m.code} ${m.pointer || ''}: ${m.message}`),
    }));
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
