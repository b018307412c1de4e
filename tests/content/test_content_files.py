"""Checks the committed word lists, noun list and pictures that the program and learners use."""

import json
import os
import re
import unittest

from png_reader import RGBA, icns_entries, ico_sizes, read_png

REPO_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(REPO_DIR, "assets")
HEADINGS = {"noun", "verb", "adjective", "adverb", "pronoun", "preposition", "conjunction",
            "determiner"}
MAX_GLOSSES = 3
TITLE_WORD = re.compile(r"^[A-Z][a-z]{4,}$")
TITLE_AMERICAN = re.compile(r"^[A-Z][a-z]+$")
TOKEN = re.compile(r"[A-Za-z]+")

# (file, version setting, lemma count range, least share with definitions)
WORD_LISTS = (
    ("high_priority_words", "HIGH_PRIORITY_DICT_VERSION", (2000, 3000), 0.98),
    ("low_priority_words", "LOW_PRIORITY_DICT_VERSION", (12000, 20000), 0.95),
)
LOW_LIST_MAX_BYTES = 3 * 1024 * 1024

AVATARS = ("bear", "bunny", "deer", "dog", "dog2", "elephant", "fox", "hamster", "hamster2",
           "horse", "kitty", "monkey", "panda", "piggy", "racoon", "zebra")
AVATAR_MIN_SIDE = 128
# Pictures and the size the screens show them at; each is stored at twice that size so the
# smooth scaling keeps it sharp, except the filler cat, which no larger source would improve.
SHOWN_SIZES = {
    "play": (40, 40), "play-dark": (40, 40), "bug": (13, 13), "info": (5, 10),
    "learn": (20, 20), "attention": (15, 15), "correct": (15, 15), "incorrect": (15, 15),
    "idea": (20, 20), "new_user": (20, 20), "edit": (15, 15), "prev": (15, 15),
    "next": (15, 15),
}
CAT_SIZE = (200, 200)
APP_ICON_SIZES = (16, 24, 32, 48, 64, 128, 256, 512, 1024)
FAVICON_SIZES = {16, 24, 32, 48, 64, 128, 256}
ICNS_SIZES = {"icp4": 16, "icp5": 32, "icp6": 64, "ic07": 128, "ic08": 256, "ic09": 512,
              "ic10": 1024}


def read_json(path):
    with open(path, encoding="utf-8") as file:
        return json.load(file)


def setting(name):
    with open(os.path.join(REPO_DIR, "src", "core", "config.h"), encoding="utf-8") as file:
        match = re.search(rf"\b{name}\s*=\s*(\d+)\s*;", file.read())
    if match is None:
        raise AssertionError(f"{name} not found in config.h")
    return int(match.group(1))


def blocklist():
    with open(os.path.join(REPO_DIR, "tools", "blocklist.txt"), encoding="utf-8") as file:
        return {line.split("#")[0].strip() for line in file} - {""}


def read_picture(path):
    with open(path, "rb") as file:
        return read_png(file.read())


def gloss_problem(word, american, gloss):
    """Why a gloss is unfit as a hint for the word, or None."""
    if not gloss or gloss != gloss.strip():
        return "empty or padded"
    if '"' in gloss:
        return "holds a quotation (an example sentence)"
    stems = {word.lower()} | ({american.lower()} if american else set())
    for token in TOKEN.findall(gloss):
        if any(token.lower().startswith(stem) for stem in stems):
            return f"spells the word ({token})"
    return None


class WordListFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.lists = {name: read_json(os.path.join(ASSETS, name)) for name, *_ in WORD_LISTS}

    def test_shape_version_and_size(self):
        for name, version_setting, (least, most), least_defined in WORD_LISTS:
            with self.subTest(name):
                word_list = self.lists[name]
                self.assertEqual(list(word_list), ["version", "data"])
                self.assertEqual(word_list["version"], setting(version_setting))
                data = word_list["data"]
                self.assertIsInstance(data, dict)
                self.assertTrue(least <= len(data) <= most, f"{len(data)} words")
                defined = sum(1 for entry in data.values() if entry["definitions"] is not None)
                self.assertGreaterEqual(defined / len(data), least_defined)
        self.assertLessEqual(os.path.getsize(os.path.join(ASSETS, "low_priority_words")),
                             LOW_LIST_MAX_BYTES)

    def test_entries(self):
        for name, *_ in WORD_LISTS:
            for word, entry in self.lists[name]["data"].items():
                with self.subTest(name=name, word=word):
                    self.assertRegex(word, TITLE_WORD)
                    self.assertIn(list(entry), (["definitions"], ["definitions", "AmE"]))
                    american = entry.get("AmE")
                    if american is not None:
                        self.assertRegex(american, TITLE_AMERICAN)
                        self.assertNotEqual(american.lower(), word.lower())
                    definitions = entry["definitions"]
                    if definitions is None:
                        continue
                    self.assertIsInstance(definitions, dict)
                    self.assertTrue(definitions)
                    for heading, glosses in definitions.items():
                        self.assertIn(heading, HEADINGS)
                        self.assertTrue(1 <= len(glosses) <= MAX_GLOSSES, glosses)
                        self.assertEqual(len(set(glosses)), len(glosses), glosses)
                        for gloss in glosses:
                            self.assertIsNone(gloss_problem(word, american, gloss), gloss)

    def test_lists_are_disjoint_and_hold_no_blocked_word(self):
        high = set(self.lists["high_priority_words"]["data"])
        low = set(self.lists["low_priority_words"]["data"])
        self.assertEqual(high & low, set())
        blocked = {word.capitalize() for word in blocklist()}
        self.assertEqual((high | low) & blocked, set())


class NounList(unittest.TestCase):
    def test_shape_and_count(self):
        nouns = read_json(os.path.join(REPO_DIR, "src", "nouns", "nouns.dat"))
        self.assertIsInstance(nouns, dict)
        blocked = blocklist()
        long_nouns = 0
        for letter, words in nouns.items():
            with self.subTest(letter=letter):
                self.assertRegex(letter, r"^[a-z]$")
                self.assertTrue(words)
                self.assertEqual(len(set(words)), len(words))
                for word in words:
                    self.assertRegex(word, r"^[a-z]+$")
                    self.assertTrue(word.startswith(letter), word)
                    self.assertNotIn(word, blocked)
                long_nouns += sum(1 for word in words if len(word) >= 5)
        self.assertGreaterEqual(long_nouns, 3000)


class Pictures(unittest.TestCase):
    def assert_transparent_corners(self, picture):
        self.assertEqual(picture.colour_type, RGBA)
        right, bottom = picture.width - 1, picture.height - 1
        for x, y in ((0, 0), (right, 0), (0, bottom), (right, bottom)):
            self.assertEqual(picture.alpha(x, y), 0, (x, y))

    def test_avatars(self):
        self.assertEqual(sorted(os.listdir(os.path.join(ASSETS, "avatars"))),
                         sorted(f"{name}.png" for name in AVATARS))
        for name in AVATARS:
            with self.subTest(name):
                picture = read_picture(os.path.join(ASSETS, "avatars", f"{name}.png"))
                self.assertEqual(picture.width, picture.height)
                self.assertGreaterEqual(picture.width, AVATAR_MIN_SIDE)
                self.assert_transparent_corners(picture)
                # Cropped to the ink and centred: even margins, and the ink reaches close to
                # the edge along its longer side.
                left, top, right, bottom = picture.ink_box()
                margins = (left, top, picture.width - right, picture.height - bottom)
                self.assertLessEqual(abs(margins[0] - margins[2]), 1, margins)
                self.assertLessEqual(abs(margins[1] - margins[3]), 1, margins)
                self.assertLessEqual(min(margins), picture.width * 0.06, margins)

    def test_icons_are_stored_at_twice_the_shown_size(self):
        expected = {name: (2 * w, 2 * h) for name, (w, h) in SHOWN_SIZES.items()}
        expected["cat"] = CAT_SIZE
        for name, size in expected.items():
            with self.subTest(name):
                picture = read_picture(os.path.join(ASSETS, f"{name}.png"))
                self.assertEqual((picture.width, picture.height), size)
                self.assert_transparent_corners(picture)
                self.assertIsNotNone(picture.ink_box())

    def test_app_icons(self):
        self.assertEqual(
            sorted(os.listdir(os.path.join(ASSETS, "app_icon"))),
            sorted(["quillby.svg"] + [f"quillby_{side}.png" for side in APP_ICON_SIZES]))
        for side in APP_ICON_SIZES:
            with self.subTest(side=side):
                picture = read_picture(os.path.join(ASSETS, "app_icon", f"quillby_{side}.png"))
                self.assertEqual((picture.width, picture.height), (side, side))
                # A rounded tile: clear corners (at 16 pixels the curve's smoothing still touches
                # them faintly), opaque middle.
                self.assertEqual(picture.colour_type, RGBA)
                for x, y in ((0, 0), (side - 1, 0), (0, side - 1), (side - 1, side - 1)):
                    self.assertLess(picture.alpha(x, y), 8, (x, y))
                self.assertEqual(picture.alpha(side // 2, side // 2), 255)

    def test_window_icons(self):
        with open(os.path.join(ASSETS, "favicon.ico"), "rb") as file:
            sizes = ico_sizes(file.read())
        self.assertTrue(FAVICON_SIZES <= {width for width, height in sizes if width == height},
                        sizes)
        with open(os.path.join(ASSETS, "favicon.icns"), "rb") as file:
            entries = icns_entries(file.read())
        self.assertEqual(set(ICNS_SIZES), {kind for kind, _ in entries})


if __name__ == "__main__":
    unittest.main()
