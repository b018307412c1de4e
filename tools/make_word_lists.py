#!/usr/bin/python3
"""Builds assets/high_priority_words, assets/low_priority_words and src/nouns/nouns.dat.

Words come from SCOWL (British spelling, by commonness level), definitions from WordNet 3.0.
Run from anywhere; pass --output DIR to write the three files under DIR instead of the checkout
(same relative paths), which is how the regeneration test compares them.
"""

import argparse
import json
import os
import re
import sys

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, TOOLS_DIR)

import scowl  # noqa: E402
import sources  # noqa: E402
from definitions import Definer  # noqa: E402
from spelling_pairs import pair_words  # noqa: E402
from wordnet import WordNet  # noqa: E402

REPO_DIR = os.path.dirname(TOOLS_DIR)
LIST_VERSION = 1
HIGH_LEVELS = (10,)
LOW_LEVELS = (20, 35)
# The commonest level alone is a little short of two thousand lemmas; the words of the next level
# that WordNet's tagged texts use this often join the high-priority list instead.
HIGH_TOP_UP_COUNT = 30
# The British and American dictionaries a pair is checked against.
DICTIONARY_LEVEL = 70
MIN_LETTERS = 5
# Nouns are drawn from the everyday levels: all of those up to COMMON_NOUN_LEVEL, and those of
# the levels up to NOUN_LEVEL that WordNet's tagged texts use as nouns. The program parses the
# whole list for every random noun, so it stays small.
COMMON_NOUN_LEVEL = 20
NOUN_LEVEL = 35
# An -ing or -ed form still counts as a word of its own when WordNet saw it this often as a noun
# or an adjective (building, evening, interested), or at least this share as often as its verb.
OWN_WORD_COUNT = 10
OWN_WORD_SHARE = 0.25

_PLAIN_WORD = re.compile(r"^[a-z]+$")
# Regular inflections SCOWL spells out: (suffix, what replaces it in the base form, whether the
# base must be an adjective). Comparatives need that check: corner is not more corn.
_SUFFIXES = (("s", "", False), ("es", "", False), ("ies", "y", False), ("ves", "f", False),
             ("ves", "fe", False), ("ed", "", False), ("ed", "e", False), ("ied", "y", False),
             ("ing", "", False), ("ing", "e", False), ("ying", "ie", False), ("er", "", True),
             ("er", "e", True), ("est", "", True), ("est", "e", True), ("ier", "y", True),
             ("iest", "y", True), ("ies", "ey", False), ("ier", "ey", True), ("iest", "ey", True),
             ("cked", "c", False), ("cking", "c", False))


def read_list(name):
    """Non-comment lines of a committed list in tools/, each split into its fields."""
    rows = []
    with open(os.path.join(TOOLS_DIR, name), encoding="utf-8") as file:
        for line in file:
            content = line.split("#", 1)[0].split()
            if content:
                rows.append(content)
    return rows


def title_case(word):
    return re.sub(r"[A-Za-z]+", lambda m: m.group(0)[0].upper() + m.group(0)[1:].lower(), word)


class Vocabulary:
    def __init__(self):
        levels = scowl.levels_up_to(DICTIONARY_LEVEL)
        self.british_only = scowl.read_words(sources.SCOWL_DIR, "british", levels)
        self.american_only = scowl.read_words(sources.SCOWL_DIR, "american", levels)
        common = scowl.read_words(sources.SCOWL_DIR, "english", levels)
        self.british = common | self.british_only
        self.american = common | self.american_only
        self.known = common | self.british_only | self.american_only
        # Bases of words WordNet does not know may be rarer words (pend of pended, fete).
        self.known_at_any_level = set()
        for category in ("english", "british", "american"):
            self.known_at_any_level |= scowl.read_words(sources.SCOWL_DIR, category, scowl.LEVELS)
        self.wordnet = WordNet(sources.WORDNET_DIR)
        irregulars = dict(read_list("irregular_pairs.txt"))
        self.dropped_pairs = {row[0] for row in read_list("pair_review.txt")}
        self.blocked = {row[0] for row in read_list("blocklist.txt")}
        with open(os.path.join(TOOLS_DIR, "extra_definitions.json"), encoding="utf-8") as file:
            self.extra_definitions = json.load(file)
        self.pairs = pair_words(self.british_only, self.british, self.american, irregulars,
                                self.dropped_pairs)
        # Glosses are written in American spelling; rewrite only words no British reader uses.
        british_for_american = {american: british for british, american in self.pairs.items()
                                if american not in self.british}
        self.definer = Definer(self.wordnet, british_for_american)

    def level_words(self, levels):
        return (scowl.read_words(sources.SCOWL_DIR, "english", levels)
                | scowl.read_words(sources.SCOWL_DIR, "british", levels))

    def base_forms(self, word):
        """Words of which this one is a regular or listed inflection, with their kind."""
        # A word with no definition of its own has nothing to set it apart from its base.
        has_meaning = self.wordnet.is_lemma(word) or word in self.extra_definitions
        known = self.known if has_meaning else self.known_at_any_level
        bases = set()
        for pos in self.wordnet.index:
            bases |= {(pos, base) for base in self.wordnet.base_forms(word, pos)
                      if base in self.known}
        for suffix, ending, adjective in _SUFFIXES:
            if word.endswith(suffix) and len(word) > len(suffix) + 1:
                stem = word[: -len(suffix)]
                candidates = {stem + ending}
                if ending == "" and len(stem) > 2 and stem[-1] == stem[-2]:
                    candidates.add(stem[:-1])
                bases |= {("scowl", base) for base in candidates if base in known
                          and (not adjective or not has_meaning
                               or base in self.wordnet.index["a"])}
        # Compounds of an irregular form: overate, landslid, outlaid.
        for position in range(2, len(word) - 1):
            for pos, exceptions in self.wordnet.exceptions.items():
                for base in exceptions.get(word[position:], []):
                    if word[:position] + base in self.known:
                        bases.add(("irregular", word[:position] + base))
        bases.discard(("scowl", word))
        return bases

    def is_pure_inflection(self, word):
        bases = self.base_forms(word)
        if not bases:
            return False
        # Plurals (glasses) and comparatives (closer) never count as words of their own.
        if any(kind in ("n", "a") for kind, _ in bases):
            return True
        own = self.tag_count(word, ("n", "a"))
        commonest_base = max(self.tag_count(base, self.wordnet.index) for _, base in bases)
        is_own_word = own >= OWN_WORD_COUNT or (own > 0 and own >= OWN_WORD_SHARE * commonest_base)
        return not is_own_word

    def is_verb_form(self, word):
        """Gerunds and participles used as nouns: building, asking, the accused.

        Such a noun either is linked in WordNet to the verb it comes from, or is seen no more
        often as a noun than that verb is seen at all. Evening and seed only look like forms of
        even and see: no link, and commoner as nouns. An -ed noun WordNet saw often as a noun
        needs the link, since -ed nouns are rarely participles.
        """
        if not word.endswith(("ing", "ed")):
            return False
        verbs = self.wordnet.index["v"]
        bases = {base for _, base in self.base_forms(word) if base in verbs} - {word}
        if not bases:
            return False
        for synset in self.wordnet.senses(word, "n"):
            for offset in synset.derived_verbs:
                if {w.lower() for w, *_ in self.wordnet.synsets["v"][offset].words} & bases:
                    return True
        noun_count = self.tag_count(word, ("n",))
        if word.endswith("ed") and noun_count >= OWN_WORD_COUNT:
            return False
        return any(noun_count <= self.tag_count(base, ("v",)) for base in bases)

    def tag_count(self, word, parts_of_speech):
        return sum(self.wordnet.sense_count(word, s)
                   for pos in parts_of_speech for s in self.wordnet.senses(word, pos))

    def is_name(self, word):
        """True for words WordNet knows only as names (French, Renaissance)."""
        written = [w for pos in self.wordnet.index for s in self.wordnet.senses(word, pos)
                   for w, *_ in s.words if w.lower() == word]
        return bool(written) and all(w != w.lower() for w in written)

    def lemmas(self, levels):
        return sorted(word for word in self.level_words(levels)
                      if _PLAIN_WORD.match(word) and len(word) >= MIN_LETTERS
                      and word not in self.blocked and not self.is_name(word)
                      and not self.is_pure_inflection(word))

    def split_lists(self):
        """The lemmas of the high-priority and the low-priority list."""
        low = self.lemmas(LOW_LEVELS)
        top_up = {word for word in low
                  if self.tag_count(word, self.wordnet.index) >= HIGH_TOP_UP_COUNT}
        high = sorted(set(self.lemmas(HIGH_LEVELS)) | top_up)
        return high, [word for word in low if word not in top_up]

    def word_list(self, lemmas):
        data = {}
        dropped = []
        for word in lemmas:
            american = self.pairs.get(word)
            definitions, offensive = self.definer.definitions(word, american)
            if offensive:
                dropped.append(word)
                continue
            if definitions is None:
                definitions = self.extra_definitions.get(word)
            entry = {"definitions": definitions}
            if american is not None:
                entry["AmE"] = title_case(american)
            data[title_case(word)] = entry
        return {"version": LIST_VERSION, "data": data}, dropped

    def nouns(self):
        """Common nouns, lower case, by first letter: no plurals of other nouns, no gerunds."""
        by_letter = {}
        common = self.level_words(scowl.levels_up_to(COMMON_NOUN_LEVEL))
        for word in self.level_words(scowl.levels_up_to(NOUN_LEVEL)):
            if not _PLAIN_WORD.match(word) or word in self.blocked or self.is_name(word):
                continue
            if word not in common and self.tag_count(word, ("n",)) == 0:
                continue
            if self.wordnet.base_forms(word, "n"):
                continue
            if self.is_verb_form(word):
                continue
            definitions, offensive = self.definer.definitions(word, None)
            # Only words whose commonest use is as a noun: "abandon" is a verb to most people.
            if offensive or definitions is None or next(iter(definitions)) != "noun":
                continue
            by_letter.setdefault(word[0], []).append(word)
        return {letter: sorted(words) for letter, words in sorted(by_letter.items())}


def write_json(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as file:
        json.dump(value, file, ensure_ascii=False, separators=(", ", ": "))
        file.write("\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", default=REPO_DIR, help="folder to write assets/ and src/ under")
    parser.add_argument("--report", action="store_true", help="print counts and dropped words")
    args = parser.parse_args()
    sources.require(["scowl", "wordnet-base"])

    vocabulary = Vocabulary()
    high_lemmas, low_lemmas = vocabulary.split_lists()
    high, high_dropped = vocabulary.word_list(high_lemmas)
    low, low_dropped = vocabulary.word_list(low_lemmas)
    nouns = vocabulary.nouns()
    write_json(os.path.join(args.output, "assets", "high_priority_words"), high)
    write_json(os.path.join(args.output, "assets", "low_priority_words"), low)
    write_json(os.path.join(args.output, "src", "nouns", "nouns.dat"), nouns)

    if args.report:
        british_only_lemmas = 0
        paired = 0
        for name, word_list, dropped in (("high", high, high_dropped), ("low", low, low_dropped)):
            data = word_list["data"]
            defined = sum(1 for entry in data.values() if entry["definitions"] is not None)
            pairs = sum(1 for entry in data.values() if "AmE" in entry)
            british_only = [w for w in data if w.lower() in vocabulary.british_only]
            british_only_lemmas += len(british_only)
            paired += sum(1 for w in british_only if "AmE" in data[w])
            print(f"{name}: {len(data)} words, {defined} with definitions "
                  f"({100 * defined / len(data):.1f} %), {pairs} pairs, "
                  f"{len(british_only)} British-only; dropped as offensive: {' '.join(dropped)}")
        print(f"pairs for {paired} of {british_only_lemmas} British-only words "
              f"({100 * paired / max(1, british_only_lemmas):.1f} %)")
        long_nouns = sum(1 for words in nouns.values() for w in words if len(w) >= MIN_LETTERS)
        print(f"nouns: {sum(len(w) for w in nouns.values())}, {long_nouns} of five letters or more")


if __name__ == "__main__":
    main()
