"""Unit tests of the generators' rules, on small hand-made word sets (no source package needed)."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__)))), "tools"))

from definitions import (clean_gloss, inflected_forms, is_offensive, mask_words,  # noqa: E402
                         says_something, to_british)
from spelling_pairs import american_form, pair_words  # noqa: E402


class SpellingPairs(unittest.TestCase):
    def test_american_forms(self):
        irregulars = {"grey": "gray", "programme": "program", "plough": "plow", "haem": "heme"}
        # (British word, words both lists share, American-only words, irregulars, expected)
        cases = (
            ("colour", set(), {"color"}, {}, "color"),
            ("reconnoitre", set(), {"reconnoiter"}, {}, "reconnoiter"),
            ("concretise", {"concertise"}, {"concretize"}, {}, "concretize"),
            ("manoeuvre", set(), {"maneuver"}, {}, "maneuver"),
            ("catalogued", set(), {"cataloged"}, {}, "cataloged"),
            ("centring", set(), {"centering"}, {}, "centering"),
            ("centred", set(), {"centered"}, {}, "centered"),
            ("travelled", set(), {"traveled"}, {}, "traveled"),
            ("fulfil", set(), {"fulfill"}, {}, "fulfill"),
            ("defence", set(), {"defense"}, {}, "defense"),
            ("anaemia", set(), {"anemia"}, {}, "anemia"),
            # hem is another word, which British spelling has too; only heme is the pair.
            ("haem", {"hem"}, set(), {}, None),
            ("haem", {"hem"}, {"heme"}, irregulars, "heme"),
            # reprise is spelt so in both; "reprize" is no word.
            ("reprise", {"reprise"}, set(), {}, None),
            # Irregular stems may map to a word British spelling also uses.
            ("programme", {"program"}, set(), irregulars, "program"),
            ("snowplough", set(), {"snowplow"}, irregulars, "snowplow"),
            ("greyhound", {"greyhound"}, set(), irregulars, None),
        )
        for british, shared, american_only, irregular, expected in cases:
            with self.subTest(british=british, expected=expected):
                british_words = shared | {british}
                american_words = shared | american_only
                found = american_form(british, british_words, american_words,
                                      american_words - british_words, irregular)
                self.assertEqual(found, expected)

    def test_reviewed_words_get_no_pair(self):
        pairs = pair_words({"enquire", "colour"}, {"enquire", "colour", "inquire"},
                           {"inquire", "color"}, {"enquire": "inquire"}, {"enquire"})
        self.assertEqual(pairs, {"colour": "color"})


class FakeWordNet:
    def inflections_of(self, base):
        return {"go": {"went", "gone"}}.get(base, set())


class Glosses(unittest.TestCase):
    def test_clean_gloss(self):
        cases = (
            ('a visual attribute of things; "the colour of the sky"; "red"',
             "a visual attribute of things"),
            # An example sentence that lost its opening quotation mark.
            ('put together out of parts; He manufactured a popular cereal"',
             "put together out of parts"),
            ("(followed by `to') having the means", "(followed by 'to') having the means"),
            ('by physical means :"She forced him"; "he squeezed her"', "by physical means"),
            ("a mark (`;') used between clauses", "a mark (';') used between clauses"),
            ("x" * 40 + "; " + "y" * 150, "x" * 40),
            ("short; " + "y" * 150, "short; " + "y" * 150),
        )
        for gloss, expected in cases:
            with self.subTest(gloss=gloss[:30]):
                self.assertEqual(clean_gloss(gloss), expected)

    def test_masking(self):
        wordnet = FakeWordNet()
        cases = (
            ("colour", "add colour to; Colours of the sky", "add ___ to; ___ of the sky"),
            ("stop", "stopped or stopping", "___ or ___"),
            ("carry", "carried it", "___ it"),
            ("make", "the making of", "the ___ of"),
            ("go", "went away, gone", "___ away, ___"),
            ("child", "an immature childish person", "an immature ___ish person"),
            ("water", "saltwater and water-based", "salt___ and ___-based"),
            ("other", "his mother and another", "his mother and another"),
            ("front", "confront bodily", "confront bodily"),
        )
        for word, gloss, expected in cases:
            with self.subTest(word=word):
                forms = inflected_forms(word, wordnet)
                self.assertEqual(mask_words(gloss, forms, [word]), expected)

    def test_glosses_that_only_restate_the_word_are_dropped(self):
        cases = (("make ___", False), ("become ___ or ___", False), ("be ___ent", False),
                 ("be worthy or ___", True), ("ill-natured", True), ("a", False))
        for gloss, expected in cases:
            with self.subTest(gloss=gloss):
                self.assertEqual(says_something(gloss), expected)

    def test_american_spellings_become_british(self):
        british_for_american = {"color": "colour", "honor": "honour"}
        self.assertEqual(to_british("Color and the color of honor", british_for_american),
                         "Colour and the colour of honour")

    def test_offensive_senses(self):
        class Synset:
            def __init__(self, gloss, domains=()):
                self.gloss = gloss
                self.usage_domains = set(domains)

        cases = (
            (Synset("a person of Chinese descent", {6718862}), True),  # filed as an ethnic slur
            (Synset("(ethnic slur) offensive term for a person"), True),
            (Synset("obscene terms for female genitals"), True),
            (Synset("a disparaging term for an unsophisticated person"), True),
            (Synset("the players on the offensive line"), False),
            (Synset("unpleasant or offensive to the senses"), False),
        )
        for synset, expected in cases:
            with self.subTest(gloss=synset.gloss):
                self.assertEqual(is_offensive(synset), expected)


if __name__ == "__main__":
    unittest.main()
