#!/usr/bin/python3
"""Makes the fuzz targets' seed corpora in fuzz/corpus/ from the game's own files.

  scene/   every scene and template of assets/, with the game's components left out
           (the scene fuzzer links the engine only), templates wrapped as scenes
  console/ the console scripts of tests/scenarios/
  prefs/   a store the game itself wrote (all its keys), and an empty file

Usage: tools/fuzz/make_corpus.py build/haulway
Files named crash-*, leak-* or timeout-* in a corpus folder are regression inputs found
by fuzzing: they are kept as they are.
"""
import glob
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CORPUS = os.path.join(ROOT, "fuzz", "corpus")


def engine_classes():
    names = set()
    for path in glob.glob(os.path.join(ROOT, "src", "platform", "**", "*.cpp"), recursive=True):
        with open(path, encoding="utf-8") as f:
            names.update(re.findall(r'HW_REGISTER\(\w+,\s*"([^"]+)"\)', f.read()))
    return names


def engine_only(node, engine):
    """The object tree with every component of a game class left out."""
    if isinstance(node, dict):
        out = {}
        for key, value in node.items():
            if key == "components" and isinstance(value, list):
                value = [c for c in value if isinstance(c, dict) and c.get("type") in engine]
            elif key == "set" and isinstance(value, dict):
                value = {k: v for k, v in value.items() if k.rsplit(":", 1)[-1] in engine}
            out[key] = engine_only(value, engine)
        return out
    if isinstance(node, list):
        return [engine_only(v, engine) for v in node]
    return node


def fresh(folder):
    """Empties a corpus folder but for the regression inputs fuzzing found."""
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        if not name.startswith(("crash-", "leak-", "timeout-")):
            os.remove(os.path.join(folder, name))


def scenes(engine):
    folder = os.path.join(CORPUS, "scene")
    fresh(folder)
    assets = os.path.join(ROOT, "assets")
    for path in sorted(glob.glob(os.path.join(assets, "scenes", "*.json"))):
        with open(path, encoding="utf-8") as f:
            doc = engine_only(json.load(f), engine)
        write(folder, "scene-" + os.path.basename(path), json.dumps(doc, indent=1))
    for path in sorted(glob.glob(os.path.join(assets, "templates", "**", "*.json"), recursive=True)):
        with open(path, encoding="utf-8") as f:
            doc = {"objects": [engine_only(json.load(f), engine)]}
        name = os.path.relpath(path, os.path.join(assets, "templates")).replace(os.sep, "-")
        write(folder, "template-" + name, json.dumps(doc, indent=1))


def consoles():
    folder = os.path.join(CORPUS, "console")
    fresh(folder)
    for path in sorted(glob.glob(os.path.join(ROOT, "tests", "scenarios", "*.console"))):
        shutil.copyfile(path, os.path.join(folder, os.path.basename(path)))


def prefs(haulway):
    folder = os.path.join(CORPUS, "prefs")
    fresh(folder)
    write(folder, "empty", "")
    with tempfile.TemporaryDirectory() as data:
        script = os.path.join(data, "keys.hws")
        with open(script, "w", encoding="utf-8") as f:
            for i, key in enumerate(["Sound", "permission", "mode", "CurrentLevels", "LevelOpens",
                                     "ModetwoCurrentLevels", "LevelOpensmodetwo", "ControllType", "Music"]):
                f.write(f"set prefs {key} {i + 1}\n")
            f.write("setstr prefs Control Steering\n")
        subprocess.run([haulway, "--headless", "--data-dir", data, "--script", script], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        shutil.copyfile(os.path.join(data, "prefs.sqlite3"), os.path.join(folder, "game-store"))


def write(folder, name, text):
    with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
        f.write(text)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    scenes(engine_classes())
    consoles()
    prefs(os.path.abspath(sys.argv[1]))


if __name__ == "__main__":
    main()
