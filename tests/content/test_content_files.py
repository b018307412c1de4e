"""Checks the committed word lists, noun list and pictures that the program and learners use."""

import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import unittest

from png_reader import RGBA, icns_entries, ico_sizes, read_png

REPO_DIR = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(REPO_DIR, "assets")
HEADINGS = {"noun", "verb", "adjective", "adverb", "pronoun", "preposition", "conjunction",
            "determiner"}
MAX_GLOSSES = 3
TITLE_WORD = re.compile(r"^[A-Z][a-z]{4,}$")
# Curriculum words may be short (Of, I, Mr).
TITLE_CURRICULUM_WORD = re.compile(r"^[A-Z][a-z]*$")
TITLE_AMERICAN = re.compile(r"^[A-Z][a-z]+$")
TOKEN = re.compile(r"[A-Za-z]+")
MASK = "___"
MASK_TOUCHING_A_LETTER = re.compile(r"[A-Za-z]" + MASK + "|" + MASK + r"[A-Za-z]")
# A bracketed note about the word's form, not its meaning: "('___' is an informal variant...)".
FORM_NOTE = re.compile(r"\([^()]*(" + MASK + r"|\bvariant\b|\bspell\w*)[^()]*\)", re.IGNORECASE)
# Endings a word and its relatives may carry; a word and a gloss word that come down to the same
# stem (free, freely; marry, married; preside, president) belong to one family.
ENDINGS = ("s", "es", "ed", "d", "ing", "ly", "ness", "ity", "ion", "tion", "ation", "ment",
           "ist", "ism", "al", "ic", "ical", "ful", "less", "er", "or", "ance", "ence", "ant",
           "ent", "able", "ible", "ive", "ous", "ise", "ize", "ish", "y", "ies", "ied", "age", "en",
           "ter")
PREFIXES = ("un", "in", "im", "dis", "re", "non", "mis", "pre", "over", "under", "out", "sub",
            "a", "to")
SCOWL_DIR = "/usr/share/dict/scowl"
SCOWL_LEVELS = (10, 20, 35, 40, 50, 55, 60, 70, 80, 95)

# (file, version setting, lemma count range, least share with definitions)
WORD_LISTS = (
    ("high_priority_words", "HIGH_PRIORITY_DICT_VERSION", (2000, 3000), 0.98),
    ("low_priority_words", "LOW_PRIORITY_DICT_VERSION", (12000, 20000), 0.95),
)
LOW_LIST_MAX_BYTES = 3 * 1024 * 1024

AVATARS = ("bear", "bunny", "deer", "dog", "dog2", "elephant", "fox", "hamster", "hamster2",
           "horse", "kitty", "monkey", "panda", "piggy", "racoon", "zebra")
# Twice the largest size the screens show them at (100), so they stay sharp at a scale of 2.
AVATAR_MIN_SIDE = 200
# The cheeks' blush is translucent: over the face it blends into an opaque pixel, and where it
# spills past the head's outline it stays see-through pink, its colour unmixed.
BLUSH = (0xFF, 0x7F, 0x8A)
BLUSH_COLOUR_TOLERANCE = 16
# Fainter than this, a pixel's colour is the encoder's leftover, not ink.
LEAST_VISIBLE_ALPHA = 16
# The blush is drawn at 45 % opacity; more than this is not blush over nothing.
MOST_BLUSH_ALPHA = 140
# Pictures and the size the screens show them at; each is stored at twice that size so it stays
# sharp at a scale of 2 (the cat is shown at 200 x 200).
SHOWN_SIZES = {
    "play": (40, 40), "play-dark": (40, 40), "bug": (13, 13), "info": (5, 10),
    "learn": (20, 20), "attention": (15, 15), "correct": (15, 15), "incorrect": (15, 15),
    "idea": (20, 20), "new_user": (20, 20), "edit": (15, 15), "prev": (15, 15),
    "next": (15, 15),
}
CAT_SIZE = (400, 400)
# The cat stands clear of the history block's rows around it (at its shown size, half of this).
CAT_MIN_MARGIN = 20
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


def reviewed_list(name):
    """The fields of each entry of a reviewed list in tools/ (comments after "#")."""
    with open(os.path.join(REPO_DIR, "tools", name), encoding="utf-8") as file:
        return [line.split("#")[0].split() for line in file if line.split("#")[0].strip()]


def blocklist():
    """word -> category of the words never shipped."""
    return {(fields[0][::-1] if fields[1] == "reserved" else fields[0]): fields[1]
            for fields in reviewed_list("blocklist.txt")}


def unfit_senses():
    """(word, how a hidden gloss begins) of the senses reviewed as unfit under a shipped word."""
    with open(os.path.join(REPO_DIR, "tools", "unfit_senses.txt"), encoding="utf-8") as file:
        rows = [[field.strip() for field in line.split("#")[0].split("|")] for line in file]
    return [(row[0], row[1]) for row in rows if len(row) >= 2 and row[0]]


def read_picture(path):
    with open(path, "rb") as file:
        return read_png(file.read())


def stems(word):
    """The word and what it comes down to with one or two endings taken off."""
    found = {word}
    for _ in range(2):
        for current in list(found):
            for ending in ENDINGS:
                base = current[: -len(ending)]
                if current.endswith(ending) and len(base) >= 4:
                    found |= {base, base + "e"}
                    if base.endswith("i"):
                        found.add(base[:-1] + "y")
                    if len(base) > 4 and base[-1] == base[-2]:
                        found.add(base[:-1])
    return found


def family(word, american, dictionary):
    """Stems of the word, its American form, the word without a prefix, and compound parts."""
    spellings = {word.lower()} | ({american.lower()} if american else set())
    roots = set(spellings)
    for spelling in spellings:
        roots |= {spelling[len(prefix):] for prefix in PREFIXES if spelling.startswith(prefix)
                  and spelling[len(prefix):] in dictionary}
        # Compounds of two words of three letters or more: tomcat, teapot, sunlight.
        roots |= {part for i in range(3, len(spelling) - 2)
                  for part in (spelling[:i], spelling[i:])
                  if spelling[:i] in dictionary and spelling[i:] in dictionary}
    found = set()
    for root in roots:
        found |= {stem for stem in stems(root) if len(stem) >= 5 or stem in dictionary}
    return spellings | {root for root in roots if len(root) >= 3}, found


# Words that carry no meaning of their own in a masked gloss ("make ___", "in a ___ manner").
EMPTY_WORDS = frozenset({"the", "and", "for", "with", "make", "become", "cause", "that", "which",
                         "who", "being", "having", "manner", "way", "state", "quality", "act",
                         "something", "someone", "one", "relating", "like", "not"})


def gloss_problem(word, american, gloss, dictionary):
    """Why a gloss is unfit as a hint for the word, or None."""
    if not gloss or gloss != gloss.strip():
        return "empty or padded"
    if MASK in gloss and len([token for token in TOKEN.findall(gloss)
                              if len(token) >= 3 and token.lower() not in EMPTY_WORDS]) < 2:
        return "hollow once masked"
    if '"' in gloss:
        return "holds a quotation (an example sentence)"
    if MASK_TOUCHING_A_LETTER.search(gloss):
        return "a mask touches a letter"
    if FORM_NOTE.search(gloss):
        return "holds a note about the word's form"
    spellings, word_stems = family(word, american, dictionary)
    for token in TOKEN.findall(gloss):
        lower = token.lower()
        for spelling in spellings:
            # The word with an ending or a prefix (childish, unkind) or in a compound (saltwater).
            if lower.startswith(spelling):
                rest, affixes = lower[len(spelling):], ENDINGS
            elif lower.endswith(spelling):
                rest, affixes = lower[: -len(spelling)], PREFIXES
            else:
                continue
            if rest in affixes or (len(rest) >= 3 and rest in dictionary):
                return f"spells the word ({token})"
        if stems(lower) & word_stems:
            return f"shares a stem with the word ({token})"
    return None


def curriculum_words():
    """(year group heading, words) of the reviewed curriculum list in tools/."""
    groups = []
    with open(os.path.join(REPO_DIR, "tools", "curriculum_words.txt"), encoding="utf-8") as file:
        for line in file:
            line = line.strip()
            if line.startswith("# Year"):
                groups.append((line[2:], []))
            elif line and not line.startswith("#"):
                groups[-1][1].append(line)
    return groups


def read_lines(name):
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), name),
              encoding="utf-8") as file:
        return [line.strip() for line in file if line.strip() and not line.startswith("#")]


def shown_glosses(entry):
    return [gloss for glosses in (entry["definitions"] or {}).values() for gloss in glosses]


def first_gloss(entry):
    definitions = entry["definitions"]
    return next(iter(definitions.values()))[0] if definitions else None


def scowl_words(category, levels=SCOWL_LEVELS):
    words = set()
    for level in levels:
        path = os.path.join(SCOWL_DIR, f"{category}-words.{level}")
        if os.path.exists(path):
            with open(path, encoding="utf-8") as file:
                words |= {line.strip() for line in file}
    return words


class WordListFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.lists = {name: read_json(os.path.join(ASSETS, name)) for name, *_ in WORD_LISTS}
        cls.words = {}
        for word_list in cls.lists.values():
            cls.words.update(word_list["data"])
        cls.nouns = [noun for nouns in read_json(os.path.join(REPO_DIR, "src", "core", "nouns",
                                                              "nouns.dat")).values()
                     for noun in nouns]
        cls.dictionary = {word.lower() for word in cls.words} | set(cls.nouns)
        cls.curriculum = {word.lower() for _, words in curriculum_words() for word in words}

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
                    self.assertRegex(word, TITLE_WORD if word.lower() not in self.curriculum
                                     else TITLE_CURRICULUM_WORD)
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
                            self.assertIsNone(gloss_problem(word, american, gloss,
                                                            self.dictionary), gloss)

    def test_lists_are_disjoint_and_hold_no_blocked_word(self):
        high = set(self.lists["high_priority_words"]["data"])
        low = set(self.lists["low_priority_words"]["data"])
        self.assertEqual(high & low, set())
        blocked = {word.capitalize() for word in blocklist()}
        self.assertEqual((high | low) & blocked, set())

    def test_every_curriculum_word_is_a_high_priority_word_with_a_hint(self):
        high = self.lists["high_priority_words"]["data"]
        groups = curriculum_words()
        # Years 1, 2, 3 and 4, 5 and 6, each form the list names counted.
        self.assertEqual([len(words) for _, words in groups], [45, 64, 109, 104])
        for heading, words in groups:
            for word in words:
                with self.subTest(year=heading, word=word):
                    entry = high.get(word[0].upper() + word[1:].lower())
                    self.assertIsNotNone(entry)
                    self.assertTrue(shown_glosses(entry))
        # British spellings carry their American form.
        for british, american in (("Centre", "Center"), ("Favourite", "Favorite"),
                                  ("Criticise", "Criticize"), ("Recognise", "Recognize"),
                                  ("Neighbour", "Neighbor"), ("Marvellous", "Marvelous")):
            with self.subTest(british=british):
                self.assertEqual(high[british].get("AmE"), american)

    def test_inflected_forms_say_what_they_are_without_their_base(self):
        """Hard inflections are shipped with their base's meaning, never the base itself."""
        cases = (("Caught", "catch", "past tense"), ("Women", "woman", "plural of a noun"),
                 ("Potatoes", "potato", "plural of a noun"), ("Equipped", "equip", "past tense"),
                 ("Heard", "hear", "past tense"), ("Children", "child", "plural of a noun"),
                 ("Occurred", "occur", "past tense"), ("Hoping", "hope", "present participle"),
                 ("Bought", "buy", "past tense"), ("Written", "write", "past participle"))
        for form, base, kind in cases:
            with self.subTest(form=form):
                glosses = shown_glosses(self.words[form])
                self.assertTrue(glosses[0].startswith(kind), glosses[0])
                for gloss in glosses:
                    self.assertNotIn(base, {token.lower() for token in TOKEN.findall(gloss)})

    def test_each_spelling_of_a_pair_carries_its_own_meanings(self):
        """Where British spelling writes a word two ways, the hints lead to the one judged right
        (a licence, to license), and no gloss stands under both spellings."""
        headings = (("Practice", {"noun"}), ("Practise", {"verb"}), ("Licence", {"noun"}),
                    ("License", {"verb"}), ("Dependant", {"noun"}), ("Dependent", {"adjective"}),
                    ("Lupine", {"adjective"}))
        for word, expected in headings:
            with self.subTest(word=word):
                self.assertEqual(set(self.words[word]["definitions"]), expected)
        self.assertEqual(first_gloss(self.words["Dialogue"]), "a conversation between two persons")
        self.assertTrue(first_gloss(self.words["Dialog"]).startswith("(computing)"))
        pairs = {("Dialogue", "Dialog")}
        for fields in reviewed_list("kept_apart.txt"):
            british = fields[0].capitalize()
            pairs.add((british, self.words[british]["AmE"]))
        pairs |= {(line.split(" | ")[0], line.split(" | ")[2])
                  for line in read_lines("homophone_pairs.txt")}
        for first, second in sorted(pairs):
            with self.subTest(pair=(first, second)):
                shared = set(shown_glosses(self.words[first])) & set(
                    shown_glosses(self.words[second]))
                self.assertEqual(shared, set())

    def test_reviewed_first_glosses_are_the_shipped_ones(self):
        """The hand review of the commonest words' first glosses still describes the lists: a
        change of one of them is a change to review again."""
        with open(os.path.join(REPO_DIR, "tools", "first_gloss_review.txt"),
                  encoding="utf-8") as file:
            rows = [line.rstrip("\n").split(" | ") for line in file if not line.startswith("#")]
        self.assertEqual(len(rows), 600)
        for word, gloss, verdict in rows:
            with self.subTest(word=word):
                self.assertEqual(first_gloss(self.words[word]), gloss)
                self.assertTrue(verdict)

    def test_no_word_derives_from_an_insult_or_a_slur(self):
        """moronic, idiotic, cretinous, chinked: a blocked insult with an ending is no fit word."""
        kept = {fields[0] for fields in reviewed_list("kept_words.txt")}
        roots = {word for word, category in blocklist().items() if category in ("insult", "slur")}
        derived = {word: stems(word) & roots
                   for word in {w.lower() for w in self.words} | set(self.nouns)}
        self.assertEqual({word: root for word, root in derived.items()
                          if root and word not in kept}, {})

    def test_reviewed_unfit_senses_are_hidden(self):
        for word, start in unfit_senses():
            with self.subTest(word=word):
                entry = self.words.get(word.capitalize())
                if entry is not None:
                    self.assertEqual([g for g in shown_glosses(entry) if g.startswith(start)], [])


    def test_no_gloss_holds_an_unsafe_term(self):
        terms = read_lines("unsafe_gloss_terms.txt")
        pattern = re.compile(r"\b(" + "|".join(re.escape(term) for term in terms) + r")\b",
                             re.IGNORECASE)
        offending = {word: match.group(0) for word, entry in self.words.items()
                     for gloss in shown_glosses(entry) for match in [pattern.search(gloss)]
                     if match}
        self.assertEqual(offending, {})

    def test_homophones_are_told_apart_by_their_first_glosses(self):
        reviewed = set()
        for line in read_lines("homophone_pairs.txt"):
            first, first_expected, second, second_expected = line.split(" | ")
            reviewed.add((first.lower(), second.lower()))
            with self.subTest(pair=(first, second)):
                self.assertIn(first, set(self.words))
                self.assertIn(second, set(self.words))
                self.assertEqual(first_gloss(self.words[first]), first_expected)
                self.assertEqual(first_gloss(self.words[second]), second_expected)
                self.assertNotEqual(first_expected, second_expected)
                self.assertNotIn(first.lower(), self.nouns)
                self.assertNotIn(second.lower(), self.nouns)
        self.__class__.reviewed_homophones = reviewed

    @unittest.skipIf(shutil.which("espeak-ng") is None, "espeak-ng is not installed")
    def test_every_homophone_in_the_lists_is_reviewed(self):
        """Any two shipped words that espeak-ng says alike are a reviewed pair of list words."""
        reviewed = {tuple(sorted((line.split(" | ")[0].lower(), line.split(" | ")[2].lower())))
                    for line in read_lines("homophone_pairs.txt")}
        words = sorted(self.dictionary)
        found = set()
        for voice in ("en-gb", "en-us"):
            spoken = subprocess.run(["espeak-ng", "-v", voice, "-q", "-x", "--stdin"],
                                    input="".join(f"{word}.\n" for word in words),
                                    capture_output=True, text=True, check=True).stdout.split()
            self.assertEqual(len(spoken), len(words))
            by_sound = {}
            for word, sound in zip(words, spoken):
                by_sound.setdefault(sound, []).append(word)
            found |= {(a, b) for group in by_sound.values() for i, a in enumerate(group)
                      for b in group[i + 1:]}
        self.assertEqual(found - reviewed, set())

    @unittest.skipIf(not os.path.isdir(SCOWL_DIR), "SCOWL is not installed")
    def test_british_only_words_have_their_american_spelling(self):
        american_or_common = scowl_words("american") | scowl_words("english")
        british_only = [word for word in self.words
                        if word.lower() in scowl_words("british", SCOWL_LEVELS[:8])
                        and word.lower() not in american_or_common]
        paired = [word for word in british_only if "AmE" in self.words[word]]
        self.assertGreaterEqual(len(paired) / len(british_only), 0.97,
                                [word for word in british_only if word not in paired])

    @unittest.skipIf(not os.path.isdir(SCOWL_DIR), "SCOWL is not installed")
    def test_glosses_are_in_british_spelling(self):
        """No gloss word only American spelling uses (analyzes); programme and tyre where the
        gloss is not about computers or is about wheels."""
        american_only = scowl_words("american", SCOWL_LEVELS[:8]) - scowl_words(
            "english", SCOWL_LEVELS[:8]) - scowl_words("british", SCOWL_LEVELS[:8])
        american_only -= {"program", "programs"}  # the computing sense is spelt so in Britain
        found = {(word, token) for word, entry in self.words.items()
                 for gloss in shown_glosses(entry) for token in TOKEN.findall(gloss)
                 if token.lower() in american_only}
        self.assertEqual(found, set())
        for word, spelling in (("Logic", "analyses"), ("Spare", "tyre"), ("Planning", "programme"),
                               ("Producer", "programme"), ("Software", "programs")):
            with self.subTest(word=word):
                self.assertIn(spelling, " ".join(shown_glosses(self.words[word])))


# Regular inflections a sentence may use its word in, after the word as written, without its
# final e or y, or with its last letter doubled.
INFLECTIONS = ("s", "es", "ed", "d", "ing", "er", "est", "r", "st", "ies", "ied", "ier", "iest")
EXAMPLE_MAX_WORDS = 20
# Share of the high-priority words that must have a sentence: WordNet has examples for most.
EXAMPLE_HIGH_COVERAGE = 0.7
WORDNET_DIR = "/usr/share/wordnet"


def irregular_forms():
    """Base form -> its irregular inflections, from WordNet's exception lists."""
    forms = {}
    for name in ("noun", "verb", "adj", "adv"):
        with open(os.path.join(WORDNET_DIR, f"{name}.exc"), encoding="ascii") as file:
            for line in file:
                inflected, *bases = line.split()
                for base in bases:
                    forms.setdefault(base, set()).add(inflected)
    return forms


def is_form_of(token, spelling, irregular):
    if token == spelling or token in irregular.get(spelling, ()):
        return True
    bases = {spelling, spelling + spelling[-1]}
    if spelling.endswith(("e", "y")):
        bases.add(spelling[:-1])
    if spelling.endswith("man"):
        bases.add(spelling[:-3] + "men")
    return any(token.startswith(base) and token[len(base):] in INFLECTIONS + ("",)
               for base in bases)


class ExampleSentenceFile(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.examples = read_json(os.path.join(ASSETS, "example_sentences"))
        cls.lists = {name: read_json(os.path.join(ASSETS, name))["data"] for name, *_ in WORD_LISTS}
        cls.words = {}
        for data in cls.lists.values():
            cls.words.update(data)

    def test_shape_and_coverage(self):
        self.assertIsInstance(self.examples, dict)
        for word, sentences in self.examples.items():
            with self.subTest(word=word):
                self.assertIn(word, self.words)
                self.assertIsInstance(sentences, list)
                self.assertTrue(sentences)
                self.assertEqual(len(set(sentences)), len(sentences))
                for sentence in sentences:
                    self.assertEqual(sentence, sentence.strip())
                    self.assertTrue(2 <= len(sentence.split()) <= EXAMPLE_MAX_WORDS, sentence)
        high = self.lists["high_priority_words"]
        covered = sum(1 for word in high if word in self.examples)
        self.assertGreaterEqual(covered / len(high), EXAMPLE_HIGH_COVERAGE)

    @unittest.skipIf(not os.path.isdir(WORDNET_DIR), "WordNet is not installed")
    def test_every_sentence_holds_its_word(self):
        irregular = irregular_forms()
        for word, sentences in self.examples.items():
            american = self.words[word].get("AmE")
            spellings = {word.lower()} | ({american.lower()} if american else set())
            for sentence in sentences:
                tokens = [token.lower() for token in TOKEN.findall(sentence)]
                self.assertTrue(any(is_form_of(token, spelling, irregular)
                                    for token in tokens for spelling in spellings),
                                f"{word}: {sentence}")

    def test_no_sentence_holds_an_unsafe_term_or_a_blocked_word(self):
        terms = read_lines("unsafe_gloss_terms.txt")
        pattern = re.compile(r"\b(" + "|".join(re.escape(term) for term in terms) + r")\b",
                             re.IGNORECASE)
        blocked = blocklist()
        offending = [(word, sentence) for word, sentences in self.examples.items()
                     for sentence in sentences
                     if pattern.search(sentence)
                     or {token.lower() for token in TOKEN.findall(sentence)} & blocked.keys()]
        self.assertEqual(offending, [])


class NounList(unittest.TestCase):
    def test_shape_and_count(self):
        nouns = read_json(os.path.join(REPO_DIR, "src", "core", "nouns", "nouns.dat"))
        self.assertIsInstance(nouns, dict)
        blocked = set(blocklist())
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

    @unittest.skipIf(not os.path.isdir(SCOWL_DIR), "SCOWL is not installed")
    def test_nouns_are_common_and_in_common_spelling(self):
        nouns = {noun for words in read_json(os.path.join(REPO_DIR, "src", "core", "nouns",
                                                          "nouns.dat")).values()
                 for noun in words}
        self.assertEqual(nouns & scowl_words("british"), set())
        self.assertEqual(nouns - scowl_words("english", SCOWL_LEVELS[:3]), set())


class Pictures(unittest.TestCase):
    def assert_transparent_corners(self, picture):
        self.assertEqual(picture.colour_type, RGBA)
        right, bottom = picture.width - 1, picture.height - 1
        for x, y in ((0, 0), (right, 0), (0, bottom), (right, bottom)):
            self.assertEqual(picture.alpha(x, y), 0, (x, y))

    def centred_margins(self, picture):
        """The margins around the ink (left, top, right, bottom), checked to be even."""
        left, top, right, bottom = picture.ink_box()
        margins = (left, top, picture.width - right, picture.height - bottom)
        self.assertLessEqual(abs(margins[0] - margins[2]), 1, margins)
        self.assertLessEqual(abs(margins[1] - margins[3]), 1, margins)
        return margins

    def blush_outside_the_face(self, picture):
        """The pixels of see-through blush: cheek colour over nothing."""
        spilled = []
        for y, row in enumerate(picture.rows):
            for x in range(picture.width):
                red, green, blue, alpha = row[4 * x:4 * x + 4]
                if (LEAST_VISIBLE_ALPHA <= alpha <= MOST_BLUSH_ALPHA
                        and max(abs(red - BLUSH[0]), abs(green - BLUSH[1]),
                                abs(blue - BLUSH[2])) <= BLUSH_COLOUR_TOLERANCE):
                    spilled.append((x, y))
        return spilled

    def test_avatars(self):
        self.assertEqual(sorted(os.listdir(os.path.join(ASSETS, "avatars"))),
                         sorted(f"{name}.png" for name in AVATARS))
        drawn_by = {}
        for name in AVATARS:
            with self.subTest(name):
                picture = read_picture(os.path.join(ASSETS, "avatars", f"{name}.png"))
                self.assertEqual(picture.width, picture.height)
                self.assertGreaterEqual(picture.width, AVATAR_MIN_SIDE)
                self.assert_transparent_corners(picture)
                # Cropped to the ink and centred, and the ink reaches close to the edge along
                # its longer side.
                margins = self.centred_margins(picture)
                self.assertLessEqual(min(margins), picture.width * 0.06, margins)
                # Sixteen pictures, not one saved under two names (a second hamster or dog).
                pixels = hashlib.sha256(b"".join(picture.rows)).digest()
                self.assertIsNone(drawn_by.get(pixels), f"{name} is the same picture")
                drawn_by[pixels] = name
                spilled = self.blush_outside_the_face(picture)
                self.assertEqual(len(spilled), 0, f"blush outside the head at {spilled[:5]}")

    def test_cat_stands_clear_of_its_edges(self):
        picture = read_picture(os.path.join(ASSETS, "cat.png"))
        self.assertGreaterEqual(min(self.centred_margins(picture)), CAT_MIN_MARGIN)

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
