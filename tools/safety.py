"""What is not fit to show to the learners of a spelling trainer, who are often children in class.

Two levels. A word goes altogether when a teacher of 8- to 14-year-olds would not say it aloud to
a class: sexual acts, anatomy, slang and practices, drug names, slurs and insults, and the forms
derived from an insult or a slur (moronic, idiotic). A common word keeps its place and loses only
the senses that must not show: sexual or reproductive senses, drugs and their effects, slurs,
insults about mind, body or race, and ways of killing where the word has a sense of another kind.

The rules read WordNet's own filing (usage domains, the concepts a sense lies under) and the text
of glosses. Three reviewed lists in tools/ hold what the rules miss or get wrong, each entry with
the reason it is there: blocklist.txt (words never shipped), unfit_senses.txt (senses hidden under
a shipped word) and kept_words.txt (words a rule would drop whose everyday sense is fit).

Other generators (example sentences) call `unfit_term(text)` for any text and `is_unfit_word(word)`
for one word; both read the same lists and patterns.
"""

import functools
import os
import re

from family import reduced_forms

TOOLS_DIR = os.path.dirname(os.path.abspath(__file__))

# Usage domains WordNet files slurs, obscenities and disparaging words under.
OFFENSIVE_DOMAINS = frozenset({
    6717170,  # disparagement, derogation
    6718862,  # ethnic slur
    7124340,  # obscenity, vulgarism
})
SLANG_DOMAIN = 7157273
PERSON_FILE = 18  # noun.person
# Concepts whose every hyponym is sexual: (part of speech, offset). A word whose commonest sense
# lies under one goes.
SEXUAL_CONCEPTS = frozenset({
    ("n", 845523),  # sexual intercourse
    ("n", 5514081),  # genitalia
    ("n", 7487695),  # sexual urge
    ("n", 7487955),  # sexual desire
    ("n", 747215),  # pornography
    ("n", 10485440),  # prostitute
    ("v", 1426415),  # have sex
    ("v", 1428871),  # copulate
    ("v", 1430651),  # masturbate
    ("v", 1430970),  # stimulate sexually
})
# Concepts whose hyponyms are sexual or reproductive acts, but which also hold harmless words
# (multiplication, conception): their senses are hidden, the words stay.
SEXUAL_ACT_CONCEPTS = frozenset({
    ("n", 844254),  # sexual activity, including mating and procreation
})
# Drugs taken for their effect on the mind; drink and tobacco, which lie under the same concept,
# are everyday words a class reads about.
DRUG_CONCEPTS = frozenset({
    ("n", 3248958),  # drug of abuse, street drug
    ("n", 3808564),  # narcotic
    ("n", 3479647),  # hallucinogen
})
DRUG_EXCEPTIONS = frozenset({
    ("n", 7884567),  # alcohol, alcoholic drink
    ("n", 4442831),  # tobacco, baccy
    ("n", 3030035),  # cigar
    ("n", 3030663),  # cigarette
})
KILLING_CONCEPTS = frozenset({
    ("v", 1323976),  # kill: cause to die
})
# Categories of the blocklist whose derived forms go too (moron: moronic; chink: chinked).
DERIVING_CATEGORIES = frozenset({"insult", "slur"})

_OFFENSIVE_GLOSS = re.compile(
    r"\b(offensive|obscene|vulgar|disparaging|derogatory|contemptuous|pejorative) (term|terms|name|"
    r"names|word|words|slang|reference|expression)\b|\bethnic slur\b|\bregarded as offensive\b",
    re.IGNORECASE,
)
_SEXUAL_GLOSS = re.compile(
    r"\b(sexual\w*|sexy|sexiness|sex (act|acts|organ|organs|"
    r"object|objects|appeal|partner|partners|offender|worker|workers|life)|"
    r"(have|has|having|had|oral|anal|casual|group|"
    r"promiscuous|without) sex|intercourse|copulat\w*|coitus|coital|genital\w*|penis\w*|"
    r"vagina\w*|vulva\w*|clitor\w*|scrot\w*|testicle\w*|masturbat\w*|orgasm\w*|ejaculat\w*|"
    r"erect penis|prostitut\w*|brothel\w*|whore\w*|harlot\w*|strumpet\w*|promiscu\w*|erotic\w*|"
    r"eroticism|porn\w*|lewd\w*|lecher\w*|lascivious\w*|libidin\w*|fornicat\w*|"
    r"adulter(y|ies|ous|er|ers|ess)|homosexual\w*|heterosexual\w*|bisexual\w*|lesbian\w*|"
    r"transvestit\w*|sodom\w*|incest\w*|rape|raped|rapes|raping|rapist\w*|pervert\w*|"
    r"fellatio|cunnilingus|pimp\w*|condoms?|striptease\w*|stripper\w*|"
    r"paramour\w*|mistress(es)?|concubine\w*|courtesan\w*|gigolo\w*|nymphomani\w*|"
    r"semen|seminal|sperm(s|atozoa|atozoon|atozoids?|atic|atids?|icides?)?(?! whale)|"
    r"lust|lusts|lustful\w*|lusting|fetish\w*|deviant (taste|tastes|sexual\w*|practice\w*)|"
    r"(male|female|human) reproductive|reproductive (purposes|tract|glands?|cells?|system)|"
    r"fertili[sz]ation of an ovum|"
    r"bestiality|sadomasochis\w*|masochis\w*|sadis(m|t|ts|tic)|bondage|foreplay|"
    r"arouse (lust|desire)|sexually)\b",
    re.IGNORECASE,
)
# Plants and fungi reproduce too: their glosses are botany lessons, not sexual content.
_BOTANY = re.compile(r"\b(asexual\w*|plants?|flowers?|flowering|seeds?|spores?|fung\w*|alga\w*|botany|"
                     r"pollen|ferns?|mosses|moss)\b", re.IGNORECASE)
# Glosses that call a person names.
_INSULT_GLOSS = re.compile(
    r"\b(stupid|foolish|fatuous|contemptible|despicable|detestable|obnoxious|dull-witted|"
    r"half-witted|feebleminded|subnormal intelligence|insulting|worthless|ugly)\b"
    r"|\bslang (term|terms|name|names|word|words) for\b",
    re.IGNORECASE,
)
# Senses of any part of speech that insult someone's mind, body or race.
_DEMEANING_GLOSS = re.compile(
    r"\b(having a mental age|mentally (irregular|deficient|retarded|defective)|"
    r"repellently fat|subnormal intelligence|feeble-?minded|nagging bad-tempered woman|"
    r"afflicted with cretinism)\b",
    re.IGNORECASE,
)
# Street names are given to drugs only.
_DRUG_GLOSS = re.compile(r"\bstreet names? for\b|\b(hard|soft|illicit|illegal) drugs?\b",
                         re.IGNORECASE)
_ASIDE = re.compile(r"\s*\([^()]*\)")
_TOKEN = re.compile(r"[A-Za-z]+")


def read_review(name):
    """Non-comment lines of a reviewed list in tools/, each split into its fields."""
    rows = []
    with open(os.path.join(TOOLS_DIR, name), encoding="utf-8") as file:
        for line in file:
            content = line.split("#", 1)[0].split()
            if content:
                rows.append(content)
    return rows


@functools.lru_cache(maxsize=None)
def blocklist():
    """word -> category of every word never shipped (blocklist.txt)."""
    return {(row[0][::-1] if row[1] == "reserved" else row[0]): row[1]
            for row in read_review("blocklist.txt")}


@functools.lru_cache(maxsize=None)
def kept_words():
    return frozenset(row[0] for row in read_review("kept_words.txt"))


@functools.lru_cache(maxsize=None)
def unfit_senses():
    """word -> beginnings of the glosses hidden under it (unfit_senses.txt)."""
    hidden = {}
    with open(os.path.join(TOOLS_DIR, "unfit_senses.txt"), encoding="utf-8") as file:
        for line in file:
            fields = [field.strip() for field in line.split("#", 1)[0].split("|")]
            if len(fields) >= 2 and fields[0]:
                hidden.setdefault(fields[0], []).append(fields[1])
    return hidden


def blocked_root(word):
    """The blocklisted word this one is, or derives from by an ending (moronic: moron)."""
    word = word.lower()
    blocked = blocklist()
    if word in blocked:
        return word
    for base in reduced_forms(word):
        if blocked.get(base) in DERIVING_CATEGORIES:
            return base
    return None


def is_unfit_word(word):
    """Whether a word must never be shown: reviewed as unfit, derived from an insult or a slur,
    or itself a sexual term (pornographic, homosexuality)."""
    if word.lower() in kept_words():
        return False
    return blocked_root(word) is not None or bool(_SEXUAL_GLOSS.fullmatch(word))


def unfit_term(text):
    """The first term that makes a text (a gloss, an example sentence) unfit to show, or None:
    sexual or offensive wording, a demeaning description, or an unfit word."""
    for pattern in (_SEXUAL_GLOSS, _OFFENSIVE_GLOSS, _DEMEANING_GLOSS, _DRUG_GLOSS):
        match = pattern.search(text)
        if match and not (pattern is _SEXUAL_GLOSS and _is_botany(match, text)):
            return match.group(0)
    for token in _TOKEN.findall(text):
        if is_unfit_word(token):
            return token
    return None


def _is_botany(match, text):
    term = match.group(0).lower()
    return "reproducti" in term and bool(_BOTANY.search(text))


def _sexual_term(text):
    for match in _SEXUAL_GLOSS.finditer(text):
        if not _is_botany(match, text):
            return match.group(0)
    return None


def without_explicit_asides(text):
    """The text without brackets that speak of sex: "morally pure (especially not having
    experienced sexual intercourse)" is a fit hint once the bracket is gone."""
    return _ASIDE.sub(lambda aside: "" if _sexual_term(aside.group(0)) else aside.group(0), text)


def _definition(gloss):
    """What of the gloss a learner may see: no example sentences (they are quoted and may use
    other senses) and no explicit asides."""
    return without_explicit_asides(gloss.split('"')[0])


def _concepts(synset, wordnet):
    return wordnet.hypernym_closure(synset) | {(synset.pos, synset.offset)}


def is_offensive(synset):
    """Filed or described as a slur, an obscenity or a disparagement."""
    return (bool(synset.usage_domains & OFFENSIVE_DOMAINS)
            or bool(_OFFENSIVE_GLOSS.search(_definition(synset.gloss))))


def is_drug(synset, wordnet):
    """A drug taken for its effect on the mind, or a street name for one."""
    concepts = _concepts(synset, wordnet)
    if _DRUG_GLOSS.search(_definition(synset.gloss)):
        return True
    return bool(concepts & DRUG_CONCEPTS) and not concepts & DRUG_EXCEPTIONS


def is_killing(synset, wordnet):
    """A way of killing (stone, execute, brain as verbs)."""
    return bool(_concepts(synset, wordnet) & KILLING_CONCEPTS)


def is_explicit(synset, wordnet):
    """A slur, an obscenity, a disparagement, a sexual sense or a drug: a word whose commonest
    sense is one is not shown at all."""
    definition = _definition(synset.gloss)
    if is_offensive(synset) or _sexual_term(definition) or _DEMEANING_GLOSS.search(definition):
        return True
    return bool(_concepts(synset, wordnet) & SEXUAL_CONCEPTS) or is_drug(synset, wordnet)


def is_unsafe(synset, wordnet):
    """Whether the sense must not be shown: explicit, a sexual or reproductive act, or a slang or
    insulting name for a person."""
    if is_explicit(synset, wordnet) or _concepts(synset, wordnet) & SEXUAL_ACT_CONCEPTS:
        return True
    person = synset.pos == "n" and synset.words[0][2] == PERSON_FILE
    return person and (SLANG_DOMAIN in synset.usage_domains
                       or bool(_INSULT_GLOSS.search(_definition(synset.gloss))))


def is_hidden_by_review(word, gloss):
    """Whether unfit_senses.txt hides this gloss under this word."""
    return any(gloss.startswith(start) for start in unfit_senses().get(word, ()))
