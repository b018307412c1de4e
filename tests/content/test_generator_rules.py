"""Unit tests of the generators' rules, on small hand-made word sets (no source package needed)."""

import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(
    os.path.abspath(__file__)))), "tools"))

import shutil  # noqa: E402

from definitions import (BritishSpelling, clean_gloss, inflected_forms, mask_words,  # noqa: E402
                         says_something, to_british, without_form_notes)
from family import Family  # noqa: E402
from homophones import homophone_pairs  # noqa: E402
from safety import is_offensive, is_unfit_word, is_unsafe, unfit_term  # noqa: E402
from spelling_pairs import american_form, british_form, pair_words  # noqa: E402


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

    def related_lemmas(self, lemma):
        return {"successful": {"success"}, "cereal": {"grain"}}.get(lemma, set())

    def hypernym_closure(self, synset):
        return synset.hypernyms


KNOWN = {"free", "marry", "child", "water", "salt", "mother", "other", "act", "count",
         "country", "amount", "flaw", "guitar", "grain", "success", "some", "thing", "fish"}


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

    def test_masking_hides_the_family_as_whole_words(self):
        wordnet = FakeWordNet()
        cases = (
            ("colour", "add colour to; Colours of the sky", "add ___ to; ___ of the sky"),
            ("stop", "stopped or stopping", "___ or ___"),
            ("go", "went away, gone", "___ away, ___"),
            ("freely", "in a free manner", "in a ___ manner"),
            ("marriage", "a married couple", "a ___ couple"),
            ("successful", "having succeeded", "having ___"),
            ("preside", "act as president", "act as ___"),
            ("guitarist", "plays the guitar", "plays the ___"),
            ("flawless", "without a flaw", "without a ___"),
            ("child", "an immature childish person", "an immature ___ person"),
            ("water", "saltwater and water-based", "___ and ___-based"),
            ("react", "act against", "___ against"),
            ("something", "a thing not named", "a ___ not named"),
            # Unrelated words that merely hold the word's letters stay whole.
            ("other", "his mother and another", "his mother and another"),
            ("count", "in various countries", "in various countries"),
            ("amount", "be tantamount to", "be tantamount to"),
            ("cereal", "starchy grains", "starchy grains"),
        )
        for word, gloss, expected in cases:
            with self.subTest(word=word):
                family = Family(word, None, inflected_forms(word, wordnet), wordnet, KNOWN)
                self.assertEqual(mask_words(gloss, family), expected)

    def test_notes_about_the_form_are_dropped(self):
        cases = (("('___' is an informal variant for '___ly') very well", "very well"),
                 ("a dish (plural: dishes) of rice", "a dish of rice"),
                 ("(followed by 'to') having the means", "(followed by 'to') having the means"))
        for gloss, expected in cases:
            with self.subTest(gloss=gloss):
                self.assertEqual(without_form_notes(gloss), expected)

    def test_glosses_that_only_restate_the_word_are_dropped(self):
        cases = (("make ___", False), ("become ___ or ___", False), ("in a ___ manner", False),
                 ("the state or fact of ___", False), ("without a ___", False),
                 ("be worthy or ___", False), ("add ___ to", False),
                 ("having the flavour of ___ and spice", True), ("ill-natured", True), ("a", False))
        for gloss, expected in cases:
            with self.subTest(gloss=gloss):
                self.assertEqual(says_something(gloss), expected)

    def test_american_spellings_become_british(self):
        british_for_american = {"color": "colour", "honor": "honour"}
        self.assertEqual(to_british("Color and the color of honor", british_for_american),
                         "Colour and the colour of honour")
        spelling = BritishSpelling(
            british_for_american,
            {"program": ("programme", "unless", frozenset({"computer"})),
             "tire": ("tyre", "when", frozenset({"wheel"}))},
            frozenset({"analyzes"}), lambda word: {"analyzes": "analyses"}.get(word))
        cases = (("a radio program", "a radio programme"),
                 ("a computer program", "a computer program"),
                 ("the tire of a wheel", "the tyre of a wheel"), ("tire of waiting", "tire of waiting"),
                 ("one who analyzes", "one who analyses"),
                 # Names and quoted words keep their spelling.
                 ("the Labor Party, 'color'", "the Labor Party, 'color'"))
        for text, expected in cases:
            with self.subTest(text=text):
                self.assertEqual(spelling.rewrite(text), expected)
        self.assertEqual(british_form("analyzes", {"analyses"}), "analyses")

    def test_unfit_senses(self):
        class Synset:
            def __init__(self, gloss, domains=(), hypernyms=(), pos="n", person=False):
                self.gloss = gloss
                self.usage_domains = set(domains)
                self.hypernyms = set(hypernyms)
                self.pos = pos
                self.offset = 1
                self.words = [("word", 1, 18 if person else 3, 0)]

        cases = (
            (Synset("a person of Chinese descent", {6718862}), True),  # filed as an ethnic slur
            (Synset("(ethnic slur) offensive term for a person"), True),
            (Synset("obscene terms for female genitals"), True),
            (Synset("engage in sexual intercourse"), True),
            (Synset("a kind of mating", hypernyms={("v", 1428871)}, pos="v"), True),
            (Synset("slang term for a woman", person=True), True),
            (Synset("a stupid person", person=True), True),
            (Synset("a stupid idea"), False),
            # Fit once the explicit aside is gone, which the shown gloss drops too.
            (Synset("morally pure (especially not having experienced sexual intercourse)"),
             False),
            (Synset("the players on the offensive line"), False),
            (Synset("unpleasant or offensive to the senses"), False),
        )
        for synset, expected in cases:
            with self.subTest(gloss=synset.gloss):
                self.assertEqual(is_unsafe(synset, FakeWordNet()), expected)
        self.assertFalse(is_offensive(Synset("a stupid person", person=True)))

    def test_unfit_words_and_texts(self):
        """The rule a word list and a sentence generator share: reviewed words, the forms
        derived from an insult or a slur, sexual terms as words, and unfit wording in a text."""
        words = (("moron", True), ("moronic", True), ("idiotic", True), ("chinked", True),
                 ("heroin", True), ("pornographic", True), ("homosexuality", True),
                 ("naughty", False), ("union", False), ("prickle", False), ("lustre", False))
        for word, expected in words:
            with self.subTest(word=word):
                self.assertEqual(is_unfit_word(word), expected)
        texts = (("The dog ran to the park.", None), ("He called her an idiot.", "idiot"),
                 ("designed to arouse lust", "arouse lust"),
                 ("street names for cocaine", "street names for"),
                 ("the male reproductive cell", "male reproductive"),
                 ("the female reproductive organ of a flower", None),
                 ("a lustrous coat", None))
        for text, expected in texts:
            with self.subTest(text=text):
                self.assertEqual(unfit_term(text), expected)

    @unittest.skipIf(shutil.which("espeak-ng") is None, "espeak-ng is not installed")
    def test_homophones(self):
        pairs = homophone_pairs({"flour", "flower", "stake", "steak", "table", "hangar", "hanger"},
                                [("hanger", "hangar"), ("absent", "words")])
        self.assertEqual(pairs, [("flour", "flower"), ("hangar", "hanger"), ("stake", "steak")])


if __name__ == "__main__":
    unittest.main()
