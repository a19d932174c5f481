#!/usr/bin/env python3
"""Checks the JSON Schemas in docs/schemas: every sample target, example and
test fixture that loads, and every design, run report and settings file the
program writes, is valid; the malformed inputs the readers refuse are not
(all but those a schema cannot tell: broken JSON, repeated keys and names,
settings that fit no design). Usage: schemas.py PROGRAM SOURCE_DIR"""
import glob
import json
import os
import subprocess
import sys
import tempfile

from jsonschema import Draft202012Validator

program, src = sys.argv[1], sys.argv[2]
schemas = {kind: json.load(open(f"{src}/docs/schemas/{kind}.schema.json"))
           for kind in ("design-data", "settings", "run-report")}
for schema in schemas.values():
    Draft202012Validator.check_schema(schema)
faults, counts = [], {"refused": 0, **{kind: 0 for kind in schemas}}


def check(kind, doc, where, valid=True):
    counts[kind if valid else "refused"] += 1
    error = next(Draft202012Validator(schemas[kind]).iter_errors(doc), None)
    if (error is None) != valid:
        faults.append(f"{where}: {error.message if error else 'passes the schema'}")


examples = glob.glob(f"{src}/examples/*.json")
for path in glob.glob(f"{src}/data/targets/*.json") + examples + \
        glob.glob(f"{src}/tests/**/*.json", recursive=True):
    check("design-data", json.load(open(path)), path)

# A completed run and one refused by a page on each sample target and example;
# in memory where there is some, as the program syncs every file it writes.
shm = "/dev/shm" if os.access("/dev/shm", os.W_OK) else None
with tempfile.TemporaryDirectory(dir=shm) as tmp:
    inputs = [["--target", t] for t in ("gt", "gt10", "gt11")] + [[e] for e in examples]
    for i, args in enumerate(inputs):
        for refused in (0, 1):
            out = f"{tmp}/{i}-{refused}."
            subprocess.run([program, "--batch", *args, "-o", out + "design-data", "--report",
                            out + "run-report", "--save-settings", out + "settings"] +
                           ["--set", "CLK_COR_MIN_LAT=48"] * refused, capture_output=True)
    for path in glob.glob(f"{tmp}/*"):
        check(path.rsplit(".", 1)[1], json.load(open(path)), path)

for kind, fixture in (("design-data", "malformed.txt"), ("settings", "malformed-settings.txt")):
    for line in open(f"{src}/tests/base/data/{fixture}", encoding="utf-8"):
        text, _, message = line.rstrip("\n").partition(" => ")
        if line.startswith("# Applied"):
            break
        if not line.startswith(("#", "@")) and not any(
                m in message for m in ("invalid JSON", "duplicate key", ' name "')):
            check(kind, json.loads(text.replace("\\n", "\n").replace("'", '"')), text, False)

print("\n".join(faults) or f"checked: {counts}")
sys.exit(1 if faults or 0 in counts.values() else 0)
