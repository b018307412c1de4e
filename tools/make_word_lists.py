#!/usr/bin/python3
"""Builds assets/high_priority_words, assets/low_priority_words and src/core/nouns/nouns.dat.

Words come from SCOWL (British spelling, by commonness level), definitions from WordNet 3.0.
Run from anywhere; pass --output DIR to write the three files under DIR instead of the checkout
(same relative paths), which is how the regeneration test compares them.
"""

import argparse
import functools
import json
import os
import re
import sys

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, TOOLS_DIR)

import scowl  # noqa: E402
import sources  # noqa: E402
from definitions import MAX_GLOSSES, BritishSpelling, Definer  # noqa: E402
from homophones import homophone_pairs  # noqa: E402
from inflections import FormHints, changed_spellings, irregular_forms  # noqa: E402
from safety import is_unfit_word, read_review  # noqa: E402
from spelling_pairs import british_form, pair_words  # noqa: E402
from wordnet import POS_HEADINGS, WordNet  # noqa: E402

REPO_DIR = os.path.dirname(TOOLS_DIR)
# Raised with every change of content, together with the settings of the same name in config.h,
# so that saved learners receive the new lists.
HIGH_LIST_VERSION = 3
LOW_LIST_VERSION = 3
HIGH_LEVELS = (10,)
LOW_LEVELS = (20, 35)
# Inflected forms with a hard spelling join the high list from the commonest level (where their
# base is a high-priority word) and the low list from the next.
FORM_HIGH_LEVELS = (10,)
FORM_LOW_LEVELS = (10, 20)
# The commonest level alone is a little short of two thousand lemmas; the words of the next level
# that WordNet's tagged texts use this often join the high-priority list instead.
HIGH_TOP_UP_COUNT = 30
# The British and American dictionaries a pair is checked against.
DICTIONARY_LEVEL = 70
MIN_LETTERS = 5
# Nouns are drawn from the everyday levels: all of those up to COMMON_NOUN_LEVEL, and those of
# the levels up to NOUN_LEVEL that WordNet's tagged texts use as nouns at least NOUN_TAG_COUNT
# times. The program parses the whole list for every random noun, so it stays small.
COMMON_NOUN_LEVEL = 20
NOUN_LEVEL = 35
NOUN_TAG_COUNT = 3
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
        irregulars = dict(read_review("irregular_pairs.txt"))
        self.dropped_pairs = {row[0] for row in read_review("pair_review.txt")}
        with open(os.path.join(TOOLS_DIR, "extra_definitions.json"), encoding="utf-8") as file:
            self.extra_definitions = json.load(file)
        self.pairs = pair_words(self.british_only, self.british, self.american, irregulars,
                                self.dropped_pairs)
        # Glosses are written in American spelling; rewrite only words no British reader uses.
        british_for_american = {american: british for british, american in self.pairs.items()
                                if american not in self.british}
        contextual = {}
        for row in read_review("gloss_spellings.txt"):
            if len(row) == 2:
                british_for_american[row[0]] = row[1]
            else:
                contextual[row[0]] = (row[1], row[2], frozenset(row[3:]))
        british_words = self.british
        british_spelling = BritishSpelling(
            british_for_american, contextual, frozenset(self.american - self.british),
            functools.lru_cache(maxsize=None)(lambda word: british_form(word, british_words)))
        self.definer = Definer(self.wordnet, british_spelling, self.known)
        self.first_senses = {row[0]: " ".join(row[1:]) for row in read_review("first_senses.txt")}
        self.extra_homophones = [tuple(row) for row in read_review("homophones.txt")]
        self.kept_apart = {row[0] for row in read_review("kept_apart.txt")}
        self.spelling_senses = {}
        with open(os.path.join(TOOLS_DIR, "spelling_senses.txt"), encoding="utf-8") as file:
            for line in file:
                fields = [field.strip() for field in line.split("#", 1)[0].split("|")]
                if len(fields) >= 2 and fields[0]:
                    self.spelling_senses.setdefault(fields[0], []).append(fields[1])
        self.curriculum = list(dict.fromkeys(row[0].lower()
                                             for row in read_review("curriculum_words.txt")))
        self.curriculum_set = set(self.curriculum)
        self.corrections = {}
        with open(os.path.join(TOOLS_DIR, "gloss_corrections.txt"), encoding="utf-8") as file:
            for line in file:
                fields = [field.strip() for field in line.split("#", 1)[0].split("|")]
                if len(fields) == 3 and fields[0]:
                    self.corrections.setdefault(fields[0], []).append((fields[1], fields[2]))
        self.form_hints = FormHints(self.wordnet, self.known)
        self.irregulars = irregular_forms(self.wordnet)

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
        own = self.tag_count(word, ("n", "a"))
        commonest_base = max(self.tag_count(base, self.wordnet.index) for _, base in bases)
        # Plurals (glasses) and comparatives (closer) never count as words of their own, unless
        # WordNet saw the word far more often than what it would inflect (matter, not matt).
        if any(kind in ("n", "a") for kind, _ in bases):
            return own < OWN_WORD_COUNT or own <= commonest_base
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
                      and not is_unfit_word(word) and not self.is_name(word)
                      and not self.is_pure_inflection(word))

    def split_lists(self):
        """The lemmas of the high-priority and the low-priority list; every curriculum word is a
        high-priority one."""
        low = self.lemmas(LOW_LEVELS)
        top_up = {word for word in low
                  if self.tag_count(word, self.wordnet.index) >= HIGH_TOP_UP_COUNT}
        high = sorted(set(self.lemmas(HIGH_LEVELS)) | top_up | set(self.curriculum))
        return high, [word for word in low if word not in top_up and word not in high]

    def curriculum_entries(self, entries):
        """Entries of the curriculum words the lemma rules leave out or define poorly: short
        words, names (February), inflections (caught, women, said) and words the rules mistake
        for one (possess). An irregular form leads with what it is the form of."""
        irregular = {form for form, _, _ in self.irregulars}
        for word in self.curriculum:
            if word in entries and entries[word].headings and word not in irregular:
                continue
            american = self.pairs.get(word)
            own, _ = self.definer.senses(word, american, names=True)
            # Thought is a noun first, said the past of say.
            forms = self.form_headings(word, self.base_kinds(word)) if not own or (
                word in irregular and self.tag_count(word, ("n", "a")) < OWN_WORD_COUNT) else []
            entries[word] = Entry(american, merge_headings(forms + own))

    def base_kinds(self, form):
        """(base, kind) of each way the form inflects a word WordNet knows."""
        found = [(base, kind) for inflected, base, kind in self.irregulars if inflected == form]
        if found:
            return found
        if form.endswith("men"):
            return [(form[:-3] + "man", "plural")]
        for suffix, ending, _ in _SUFFIXES:
            base = form[: -len(suffix)] + ending
            if not form.endswith(suffix) or base == form:
                continue
            if suffix in ("s", "es"):
                # says is a verb form, parents a plural: the base's commoner use decides.
                nouns, verbs = self.tag_count(base, ("n",)), self.tag_count(base, ("v",))
                kind = "third person" if verbs > nouns else "plural"
            else:
                kind = {"ed": "past or participle", "ing": "present participle"}.get(suffix)
            if kind and base in self.wordnet.index["n" if kind == "plural" else "v"]:
                found.append((base, kind))
        return found[:1]

    def form_headings(self, form, base_kinds):
        headings = []
        for base, kind in base_kinds:
            base_headings, blocked = self.definer.senses(base, self.pairs.get(base))
            if not blocked:
                headings += self.form_hints.headings(form, base, [kind], base_headings,
                                                     MAX_GLOSSES)
        return merge_headings(headings)

    def hard_forms(self, entries, high_lemmas):
        """form -> (whether it is high priority, its (base, kind)s) for the inflected forms with a
        hard spelling that join the lists: SCOWL puts them among common words, and their base is
        a word WordNet knows and SCOWL has."""
        high_words = self.level_words(FORM_HIGH_LEVELS)
        low_words = self.level_words(FORM_LOW_LEVELS)
        bases = {word for word in self.level_words(scowl.levels_up_to(NOUN_LEVEL))
                 if _PLAIN_WORD.match(word) and self.wordnet.is_lemma(word)}
        candidates = {}
        for form, base, kind in self.irregulars:
            candidates.setdefault(form, []).append((base, kind))
        for base in sorted(bases):
            for form, kind in changed_spellings(base):
                candidates.setdefault(form, []).append((base, kind))
        high = set(high_lemmas)
        chosen = {}
        for form in sorted(candidates):
            if (form in entries or len(form) < MIN_LETTERS or not _PLAIN_WORD.match(form)
                    or form not in low_words or is_unfit_word(form)
                    or (form in self.british_only and form not in self.pairs)):
                # British-only forms with no American pair (learnt, spelt) have a common
                # spelling too (learned), which the learner is taught first.
                continue
            found = [(base, kind) for base, kind in candidates[form]
                     if base in bases and not is_unfit_word(base)]
            if found:
                is_high = form in high_words and any(base in high or len(base) < MIN_LETTERS
                                                     for base, _ in found)
                chosen[form] = (is_high, found)
        return chosen

    def form_entries(self, entries, high_lemmas):
        """Adds the hard inflected forms to the entries; returns the high and the low ones."""
        high, low = [], []
        for form, (is_high, bases) in self.hard_forms(entries, high_lemmas).items():
            headings = self.form_headings(form, bases)
            if headings:
                entries[form] = Entry(self.pairs.get(form), headings)
                (high if is_high else low).append(form)
        return high, low

    def entries(self, lemmas):
        """word -> Entry for the lemmas fit to show, and the words dropped as unfit."""
        entries = {}
        dropped = []
        for word in lemmas:
            american = self.pairs.get(word)
            headings, blocked = self.definer.senses(word, american)
            if blocked:
                dropped.append(word)
            else:
                entries[word] = Entry(american, headings)
        return entries, dropped

    def noun_candidates(self):
        """Everyday nouns in their common spelling: no plurals of other nouns, no gerunds."""
        nouns = []
        common = self.level_words(scowl.levels_up_to(COMMON_NOUN_LEVEL))
        for word in sorted(self.level_words(scowl.levels_up_to(NOUN_LEVEL))):
            if (not _PLAIN_WORD.match(word) or is_unfit_word(word) or word in self.british_only
                    or self.is_name(word)):
                continue
            if word not in common and self.tag_count(word, ("n",)) < NOUN_TAG_COUNT:
                continue
            if self.wordnet.base_forms(word, "n") or self.is_verb_form(word):
                continue
            headings, blocked = self.definer.senses(word, None)
            # Only words whose commonest use is as a noun: "abandon" is a verb to most people.
            if not blocked and headings and headings[0][0] == "n":
                nouns.append(word)
        return nouns

    def sense_owner(self, key, first, second):
        """Which of two spellings a shared sense belongs to: the British spelling whose American
        form the other is (its entry covers both), else the one WordNet lists first."""
        for word, other in ((first, second), (second, first)):
            if self.pairs.get(word) == other:
                return word
        pos, offset = key
        for written, *_ in self.wordnet.synsets[pos][offset].words:
            if written.lower() in (first, second):
                return written.lower()
        return min(first, second)

    def separate_spellings(self, entries):
        """Takes from each spelling the senses British usage gives the other (spelling_senses)."""
        headings = {name: pos for pos, name in POS_HEADINGS.items()}
        for word, drops in self.spelling_senses.items():
            entry = entries.get(word)
            if entry is None:
                raise ValueError(f"spelling_senses.txt: {word} is in no list")
            for drop in drops:
                entry.headings = [(pos, [(gloss, key) for gloss, key in glosses
                                         if not gloss.startswith(drop)])
                                  for pos, glosses in entry.headings if pos != headings.get(drop)]
                entry.headings = [(pos, glosses) for pos, glosses in entry.headings if glosses]

    def merge_spellings(self, entries):
        """Keeps a word once where the lists hold it in both spellings: a British word whose
        American form is a headword too, when the senses of one hold all of the other's. The
        British entry keeps every sense; words British spelling keeps apart by meaning
        (kept_apart.txt) stay two. Returns the American words dropped."""
        merged = []
        for word in sorted(entries):
            if word not in entries:
                continue
            american = entries[word].american
            if american not in entries or word in self.kept_apart:
                continue
            own, theirs = entries[word].keys(), entries[american].keys()
            if own and theirs and (own <= theirs or theirs <= own):
                if len(theirs) > len(own):
                    entries[word].headings = entries[american].headings
                del entries[american]
                merged.append(american)
        return merged

    def separate_homophones(self, entries, pairs):
        """Makes every pair of homophones tell itself apart by its first gloss.

        A sense both words have goes to one of them. A word that has nothing but such senses is
        the other word in another spelling: the two become one entry, the British word with its
        American form where that is the pair, otherwise the spelling WordNet lists first.
        Returns the words dropped as spellings of another.
        """
        merged = []
        for first, second in pairs:
            if first not in entries or second not in entries:
                continue
            keys = {word: entries[word].keys() for word in (first, second)}
            shared = keys[first] & keys[second]
            if not shared:
                continue
            if keys[first] == keys[second]:
                kept, gone = self.kept_spelling(first, second, entries)
                entries[kept].american = entries[kept].american or (
                    gone if self.pairs.get(kept) == gone else None)
                del entries[gone]
                merged.append(gone)
                continue
            for word, other in ((first, second), (second, first)):
                if keys[word] <= shared:
                    # All this word's senses are the other's too: the other keeps only its own.
                    entries[other].remove(shared)
                    break
            else:
                for key in shared:
                    owner = self.sense_owner(key, first, second)
                    entries[second if owner == first else first].remove({key})
        return merged

    def kept_spelling(self, first, second, entries):
        """(kept, dropped) of two spellings of one word."""
        for word, other in ((first, second), (second, first)):
            if self.pairs.get(word) == other:
                return word, other
        owner = self.sense_owner(entries[first].headings[0][1][0][1], first, second)
        return owner, second if owner == first else first

    def word_list(self, words, entries, version):
        data = {}
        for word in words:
            if word not in entries:
                continue
            entry = entries[word]
            entry.put_first(self.first_senses.get(word))
            entry.correct(self.corrections.get(word, ()))
            definitions = entry.definitions()
            extra = self.extra_definitions.get(word)
            if extra and (word in self.curriculum_set or not definitions):
                # Function words of the curriculum: WordNet has only their rare senses (a, he).
                definitions = extra
            elif extra:
                # The everyday sense WordNet lacks leads (between as a preposition).
                definitions = {**extra, **{heading: glosses for heading, glosses
                                           in definitions.items() if heading not in extra}}
            item = {"definitions": definitions}
            if entry.american is not None:
                item["AmE"] = title_case(entry.american)
            data[title_case(word)] = item
        return {"version": version, "data": data}


class Entry:
    """A word's American form and its glosses by heading, each gloss with its sense key."""

    def __init__(self, american, headings):
        self.american = american
        self.headings = headings

    def keys(self):
        return {key for _, glosses in self.headings for _, key in glosses}

    def first_gloss(self):
        return self.headings[0][1][0][0] if self.headings else None

    def remove(self, keys):
        self.headings = [(pos, [(gloss, key) for gloss, key in glosses if key not in keys])
                         for pos, glosses in self.headings]
        self.headings = [(pos, glosses) for pos, glosses in self.headings if glosses]

    def put_first(self, gloss_start):
        """Moves the gloss that begins so, and its heading, to the front."""
        if not gloss_start:
            return
        for index, (pos, glosses) in enumerate(self.headings):
            for position, (gloss, key) in enumerate(glosses):
                if gloss.startswith(gloss_start):
                    glosses.insert(0, glosses.pop(position))
                    self.headings.insert(0, self.headings.pop(index))
                    return
        raise ValueError(f"first_senses.txt: no gloss begins with {gloss_start!r}")

    def correct(self, corrections):
        """Replaces each gloss that begins with a corrected text by its correction."""
        for start, replacement in corrections:
            found = False
            for _, glosses in self.headings:
                for position, (gloss, key) in enumerate(glosses):
                    if gloss.startswith(start):
                        glosses[position] = (replacement, key)
                        found = True
            if not found:
                raise ValueError(f"gloss_corrections.txt: no gloss begins with {start!r}")

    def definitions(self):
        return {POS_HEADINGS[pos]: [gloss for gloss, _ in glosses[:MAX_GLOSSES]]
                for pos, glosses in self.headings} or None


def merge_headings(headings):
    """Headings of one part of speech joined, in the order they first come, each gloss once."""
    merged = {}
    for pos, glosses in headings:
        shown = merged.setdefault(pos, [])
        shown += [(gloss, key) for gloss, key in glosses
                  if gloss not in (text for text, _ in shown)]
    return list(merged.items())


def write_json(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as file:
        json.dump(value, file, ensure_ascii=False, separators=(", ", ": "))
        file.write("\n")


def by_letter(words):
    grouped = {}
    for word in sorted(words):
        grouped.setdefault(word[0], []).append(word)
    return grouped


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", default=REPO_DIR, help="folder to write assets/ and src/ under")
    parser.add_argument("--report", action="store_true",
                        help="print counts, dropped words and the homophones' first glosses")
    args = parser.parse_args()
    sources.require(["scowl", "wordnet-base", "espeak-ng", "espeak-ng-data"])

    vocabulary = Vocabulary()
    high_lemmas, low_lemmas = vocabulary.split_lists()
    entries, high_dropped = vocabulary.entries(high_lemmas)
    low_entries, low_dropped = vocabulary.entries(low_lemmas)
    entries.update(low_entries)
    vocabulary.curriculum_entries(entries)
    high_forms, low_forms = vocabulary.form_entries(entries, high_lemmas)
    high_lemmas = sorted(high_lemmas + high_forms)
    low_lemmas = sorted(low_lemmas + low_forms)
    noun_candidates = vocabulary.noun_candidates()
    pairs = homophone_pairs(set(entries) | set(noun_candidates), vocabulary.extra_homophones)
    vocabulary.separate_spellings(entries)
    merged = vocabulary.merge_spellings(entries) + vocabulary.separate_homophones(entries, pairs)
    sounding = {word for pair in pairs for word in pair}
    nouns = by_letter(word for word in noun_candidates if word not in sounding)
    high = vocabulary.word_list(high_lemmas, entries, HIGH_LIST_VERSION)
    low = vocabulary.word_list(low_lemmas, entries, LOW_LIST_VERSION)
    write_json(os.path.join(args.output, "assets", "high_priority_words"), high)
    write_json(os.path.join(args.output, "assets", "low_priority_words"), low)
    write_json(os.path.join(args.output, "src", "core", "nouns", "nouns.dat"), nouns)

    if args.report:
        report(vocabulary, (("high", high, high_dropped), ("low", low, low_dropped)), nouns,
               merged, pairs)
        print(f"inflected forms: {len(high_forms)} high, {len(low_forms)} low")


def report(vocabulary, lists, nouns, merged, pairs):
    american_or_common = (scowl.read_words(sources.SCOWL_DIR, "american", scowl.LEVELS)
                          | scowl.read_words(sources.SCOWL_DIR, "english", scowl.LEVELS))
    british_only_words = 0
    paired = 0
    shipped = {}
    for name, word_list, dropped in lists:
        data = word_list["data"]
        shipped.update(data)
        defined = sum(1 for entry in data.values() if entry["definitions"] is not None)
        pairs_count = sum(1 for entry in data.values() if "AmE" in entry)
        # Only British spelling uses these: neither the American nor the common lists have them.
        british_only = [word for word in data if word.lower() in vocabulary.british_only
                        and word.lower() not in american_or_common]
        british_only_words += len(british_only)
        paired += sum(1 for word in british_only if "AmE" in data[word])
        unpaired = " ".join(word for word in british_only if "AmE" not in data[word])
        print(f"{name}: {len(data)} words, {defined} with definitions "
              f"({100 * defined / len(data):.1f} %), {pairs_count} pairs; "
              f"British-only without a pair: {unpaired}; dropped as unfit: {' '.join(dropped)}")
    print(f"pairs for {paired} of {british_only_words} British-only words "
          f"({100 * paired / max(1, british_only_words):.1f} %)")
    long_nouns = sum(1 for words in nouns.values() for w in words if len(w) >= MIN_LETTERS)
    print(f"nouns: {sum(len(w) for w in nouns.values())}, {long_nouns} of five letters or more")
    print(f"kept once as spellings of one word: {' '.join(merged)}")
    print("homophones in the lists, with their first glosses:")
    for pair in pairs:
        words = [title_case(word) for word in pair]
        if all(word in shipped for word in words):
            print(" | ".join(f"{word} | {first_gloss(shipped[word])}" for word in words))


def first_gloss(entry):
    definitions = entry["definitions"]
    return next(iter(definitions.values()))[0] if definitions else ""


if __name__ == "__main__":
    main()
