#!/usr/bin/python3
"""Builds assets/example_sentences: for the words of the shipped lists, WordNet 3.0's own example
sentences that use the word.

A sentence is taken from a sense of the word (or of its American spelling) that is fit to show
and no way of killing, when its text holds the word or one of its inflected forms, has two to
MAX_WORDS words and holds no unfit term (tools/safety.py and its reviewed lists). Nothing is written here:
every sentence is WordNet's. Run from anywhere; --output DIR writes under DIR instead of the
checkout (same relative path), which is how the regeneration test compares it.
"""

import argparse
import json
import os
import re
import sys

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, TOOLS_DIR)

import sources  # noqa: E402
from safety import is_hidden_by_review, is_killing, is_unsafe, unfit_term  # noqa: E402
from wordnet import POS_LETTERS, WordNet  # noqa: E402

REPO_DIR = os.path.dirname(TOOLS_DIR)
LISTS = ("high_priority_words", "low_priority_words")
# A single word says nothing of its use; more than this is long to listen to.
MIN_WORDS = 2
MAX_WORDS = 20
_EXAMPLE = re.compile(r'"([^"]+)"')
_TOKEN = re.compile(r"[A-Za-z]+(?:'[A-Za-z]+)?")


def read_list(name):
    with open(os.path.join(REPO_DIR, "assets", name), encoding="utf-8") as file:
        return json.load(file)["data"]


def examples_of(synset):
    """The quoted example sentences of a synset's gloss, as WordNet writes them."""
    return [text.strip() for text in _EXAMPLE.findall(synset.gloss) if text.strip()]


class Examples:
    def __init__(self):
        self.wordnet = WordNet(sources.WORDNET_DIR)

    def is_form(self, token, spellings):
        """The token is one of the spellings or an inflection of one (colours, went)."""
        if token in spellings:
            return True
        return any(self.wordnet.base_forms(token, pos) & spellings for pos in POS_LETTERS)

    def fit(self, sentence, spellings):
        tokens = [token.lower() for token in _TOKEN.findall(sentence)]
        return (MIN_WORDS <= len(sentence.split()) <= MAX_WORDS
                and any(self.is_form(token, spellings) for token in tokens)
                and unfit_term(sentence) is None)

    def sentences(self, word, american):
        """The fit sentences of the word's senses, commonest sense first, each once."""
        spellings = {word} | ({american} if american else set())
        found = []
        for pos in POS_LETTERS:
            for spelling in sorted(spellings):
                for synset in self.wordnet.senses(spelling.replace(" ", "_"), pos):
                    # Senses in which the word is only a capitalised name are not its own.
                    written = [w for w, *_ in synset.words if w.lower() == spelling]
                    if not written or all(w != w.lower() for w in written):
                        continue
                    # Only senses a learner may meet, and no way of killing.
                    if (is_unsafe(synset, self.wordnet) or is_killing(synset, self.wordnet)
                            or is_hidden_by_review(word, synset.gloss)):
                        continue
                    for sentence in examples_of(synset):
                        if sentence not in found and self.fit(sentence, spellings):
                            found.append(sentence)
        return found


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--output", default=REPO_DIR, help="folder to write assets/ under")
    parser.add_argument("--report", action="store_true",
                        help="print how many words of each list have a sentence")
    args = parser.parse_args()
    sources.require(["wordnet-base"])

    examples = Examples()
    shipped = {}
    coverage = []
    for name in LISTS:
        words = read_list(name)
        covered = 0
        for word, entry in words.items():
            american = entry.get("AmE")
            sentences = examples.sentences(word.lower(), american.lower() if american else None)
            if sentences:
                shipped[word] = sentences
                covered += 1
        coverage.append((name, covered, len(words)))
    path = os.path.join(args.output, "assets", "example_sentences")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as file:
        json.dump(shipped, file, ensure_ascii=False, separators=(", ", ": "))
        file.write("\n")
    if args.report:
        for name, covered, total in coverage:
            print(f"{name}: {covered} of {total} words have a sentence "
                  f"({100 * covered / total:.1f} %)")
        print(f"sentences: {sum(len(s) for s in shipped.values())}")


if __name__ == "__main__":
    main()
