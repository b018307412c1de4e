"""A small reader of the WordNet 3.0 database files: lemmas, senses in frequency order, glosses."""

import os
import re

# Part-of-speech letters of the database, in the order the headings fall back to on a tie.
POS_LETTERS = ("n", "v", "a", "r")
POS_HEADINGS = {"n": "noun", "v": "verb", "a": "adjective", "r": "adverb"}
_POS_FILES = {"n": "noun", "v": "verb", "a": "adj", "r": "adv"}
# Synset type digits as used in sense keys; adjective satellites ("s") are type 5.
_SS_TYPE_DIGITS = {"n": 1, "v": 2, "a": 3, "s": 5, "r": 4}

# Detachment rules of WordNet's own morphology, per part of speech.
_DETACHMENTS = {
    "n": [("s", ""), ("ses", "s"), ("xes", "x"), ("zes", "z"), ("ches", "ch"), ("shes", "sh"),
          ("men", "man"), ("ies", "y")],
    "v": [("s", ""), ("ies", "y"), ("es", "e"), ("es", ""), ("ed", "e"), ("ed", ""),
          ("ing", "e"), ("ing", "")],
    "a": [("er", ""), ("est", ""), ("er", "e"), ("est", "e")],
    "r": [],
}

_ADJECTIVE_MARKER = re.compile(r"\((?:a|p|ip)\)$")


class Synset:
    __slots__ = ("offset", "pos", "words", "pointers", "usage_domains", "derived_verbs", "gloss")

    def __init__(self, offset, pos, words, pointers, gloss):
        self.offset = offset
        self.pos = pos
        # (word as written, with its case; sense-key type digit; lexicographer file; lex id)
        self.words = words
        # (symbol, target offset, target part of speech, source word number, target word number);
        # word numbers count from 1, and 0 stands for the whole synset.
        self.pointers = pointers
        self.usage_domains = {target for symbol, target, *_ in pointers if symbol == ";u"}
        # Offsets of the verb synsets this one is derivationally related to.
        self.derived_verbs = {target for symbol, target, pos, *_ in pointers
                              if symbol == "+" and pos == "v"}
        self.gloss = gloss

    @property
    def hypernyms(self):
        return [(pos, target) for symbol, target, pos, *_ in self.pointers
                if symbol in ("@", "@i")]


class WordNet:
    def __init__(self, directory):
        self.index = {pos: {} for pos in POS_LETTERS}
        self.synsets = {pos: {} for pos in POS_LETTERS}
        self.exceptions = {pos: {} for pos in POS_LETTERS}
        self.sense_counts = {}
        for pos in POS_LETTERS:
            name = _POS_FILES[pos]
            self._read_index(os.path.join(directory, f"index.{name}"), pos)
            self._read_data(os.path.join(directory, f"data.{name}"), pos)
            self._read_exceptions(os.path.join(directory, f"{name}.exc"), pos)
        self._read_sense_counts(os.path.join(directory, "cntlist.rev"))
        self._irregular_by_base = {}
        for pos in POS_LETTERS:
            for inflected, bases in self.exceptions[pos].items():
                for base in bases:
                    self._irregular_by_base.setdefault(base, set()).add(inflected)

    def _read_index(self, path, pos):
        with open(path, encoding="ascii") as file:
            for line in file:
                if line.startswith(" "):
                    continue
                fields = line.split()
                lemma = fields[0]
                synset_count = int(fields[2])
                self.index[pos][lemma] = [int(offset) for offset in fields[-synset_count:]]

    def _read_data(self, path, pos):
        with open(path, encoding="ascii") as file:
            for line in file:
                if line.startswith(" "):
                    continue
                head, _, gloss = line.partition(" | ")
                fields = head.split()
                offset = int(fields[0])
                lexicographer_file = int(fields[1])
                ss_type = fields[2]
                word_count = int(fields[3], 16)
                words = []
                for i in range(word_count):
                    word = _ADJECTIVE_MARKER.sub("", fields[4 + 2 * i])
                    lex_id = int(fields[5 + 2 * i], 16)
                    words.append((word.replace("_", " "), _SS_TYPE_DIGITS[ss_type],
                                  lexicographer_file, lex_id))
                position = 4 + 2 * word_count
                pointer_count = int(fields[position])
                pointers = []
                for i in range(pointer_count):
                    symbol, target, target_pos, numbers = \
                        fields[position + 1 + 4 * i: position + 5 + 4 * i]
                    pointers.append((symbol, int(target), "a" if target_pos == "s" else target_pos,
                                     int(numbers[:2], 16), int(numbers[2:], 16)))
                self.synsets[pos][offset] = Synset(offset, pos, words, pointers, gloss.strip())

    def _read_exceptions(self, path, pos):
        with open(path, encoding="ascii") as file:
            for line in file:
                inflected, *bases = line.split()
                self.exceptions[pos][inflected] = bases

    def _read_sense_counts(self, path):
        # Lines are "lemma%type:lexfile:lexid:head:headid sense_number tag_count".
        with open(path, encoding="ascii") as file:
            for line in file:
                key, _, count = line.split()
                lemma, _, rest = key.partition("%")
                ss_type, lexicographer_file, lex_id = rest.split(":")[:3]
                entry = (lemma, int(ss_type), int(lexicographer_file), int(lex_id))
                self.sense_counts[entry] = self.sense_counts.get(entry, 0) + int(count)

    def is_lemma(self, word):
        return any(word in self.index[pos] for pos in POS_LETTERS)

    def senses(self, lemma, pos):
        """The synsets of a lemma in one part of speech, commonest first."""
        return [self.synsets[pos][offset] for offset in self.index[pos].get(lemma, [])]

    def sense_count(self, lemma, synset):
        """How often the lemma was tagged in this sense in the semantic concordance."""
        total = 0
        for word, ss_type, lexicographer_file, lex_id in synset.words:
            if word.lower() == lemma.replace("_", " "):
                total += self.sense_counts.get((lemma, ss_type, lexicographer_file, lex_id), 0)
        return total

    def base_forms(self, word, pos):
        """Lemmas of which the word may be an inflection in this part of speech (not itself)."""
        bases = set(self.exceptions[pos].get(word, []))
        for suffix, ending in _DETACHMENTS[pos]:
            if word.endswith(suffix) and len(word) > len(suffix):
                bases.add(word[: -len(suffix)] + ending)
        bases.discard(word)
        return {base for base in bases if base in self.index[pos]}

    def related_lemmas(self, lemma):
        """Single-word lemmas WordNet links to this one as derivations (+), the word an adjective
        or adverb is derived from (\\) and participles (<)."""
        related = set()
        for pos in POS_LETTERS:
            for synset in self.senses(lemma, pos):
                numbers = {i + 1 for i, (word, *_) in enumerate(synset.words)
                           if word.lower() == lemma}
                for symbol, target, target_pos, source, target_number in synset.pointers:
                    if symbol not in ("+", "\\", "<") or (source and source not in numbers):
                        continue
                    words = self.synsets[target_pos][target].words
                    chosen = [words[target_number - 1]] if target_number else words
                    related |= {word.lower() for word, *_ in chosen if word.isalpha()}
        related.discard(lemma)
        return related

    def hypernym_closure(self, synset):
        """Offsets (with part of speech) of every synset above this one."""
        seen = set()
        pending = list(synset.hypernyms)
        while pending:
            key = pending.pop()
            if key not in seen:
                seen.add(key)
                pending += self.synsets[key[0]][key[1]].hypernyms
        return seen

    def inflections_of(self, base):
        """Irregular inflected forms listed for a base form, in every part of speech."""
        return self._irregular_by_base.get(base, set())
