"""Regenerates the shipped content into a temporary folder and compares it byte for byte.

Exits 77 (skipped) when the source packages are missing or at other versions: the generators
refuse those, and the committed files are checked on their own by test_content_files.
"""

import filecmp
import importlib.util
import os
import subprocess
import sys
import tempfile

REPO_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TOOLS_DIR = os.path.join(REPO_DIR, "tools")
sys.path.insert(0, TOOLS_DIR)

import sources  # noqa: E402

SKIPPED = 77
# Besides every PNG picture under assets/.
GENERATED = ("assets/high_priority_words", "assets/low_priority_words", "src/core/nouns/nouns.dat",
             "assets/example_sentences", "assets/favicon.ico", "assets/favicon.icns")


def main():
    problems = sources.version_problems(sorted(sources.EXPECTED_VERSIONS))
    if importlib.util.find_spec("PIL") is None:
        problems.append(f"{sys.executable} cannot import PIL")
    if problems:
        print("skipped: " + "; ".join(problems))
        return SKIPPED
    pictures = sorted(
        os.path.relpath(os.path.join(folder, name), REPO_DIR)
        for folder, _, names in os.walk(os.path.join(REPO_DIR, "assets"))
        for name in names if name.endswith(".png"))
    differing = []
    with tempfile.TemporaryDirectory() as output:
        for generator in ("make_word_lists.py", "make_examples.py", "make_pictures.py"):
            subprocess.run([sys.executable, "-B", os.path.join(TOOLS_DIR, generator),
                            "--output", output], check=True)
        for path in GENERATED + tuple(pictures):
            fresh = os.path.join(output, path)
            if not os.path.exists(fresh) or not filecmp.cmp(fresh, os.path.join(REPO_DIR, path),
                                                           shallow=False):
                differing.append(path)
        generated_pictures = sorted(
            os.path.relpath(os.path.join(folder, name), output)
            for folder, _, names in os.walk(os.path.join(output, "assets"))
            for name in names if name.endswith(".png"))
        differing += [f"{path} (not committed)" for path in generated_pictures
                      if path not in pictures]
    if differing:
        print("differ from a fresh generation: " + ", ".join(differing))
        return 1
    print(f"{len(GENERATED) + len(pictures)} files match")
    return 0


if __name__ == "__main__":
    sys.exit(main())
