"""Which WordNet senses are not fit to show to the learners of a spelling trainer, often children.

A sense is unfit when WordNet files it as an obscenity, an ethnic slur or a disparagement, when
it lies under a sexual concept (sexual activity, the genitals, prostitutes, pornography,
copulating), when it is a slang or insulting name for a person, or when its gloss speaks of sex
or sexual anatomy. The reviewed blocklist in tools/ catches the words these rules miss.
"""

import re

# Usage domains WordNet files slurs, obscenities and disparaging words under.
OFFENSIVE_DOMAINS = frozenset({
    6717170,  # disparagement, derogation
    6718862,  # ethnic slur
    7124340,  # obscenity, vulgarism
})
SLANG_DOMAIN = 7157273
PERSON_FILE = 18  # noun.person
# Concepts whose every hyponym is sexual: (part of speech, offset).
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
_OFFENSIVE_GLOSS = re.compile(
    r"\b(offensive|obscene|vulgar|disparaging|derogatory|contemptuous) (term|terms|name|names|"
    r"word|words|slang|reference|expression)\b|\bethnic slur\b|\bregarded as offensive\b",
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
    r"paramour\w*|mistress(es)?|concubine\w*|courtesan\w*|gigolo\w*|nymphomani\w*)\b",
    re.IGNORECASE,
)
# Glosses that call a person names.
_INSULT_GLOSS = re.compile(
    r"\b(stupid|foolish|fatuous|contemptible|despicable|detestable|obnoxious|dull-witted|"
    r"half-witted|feebleminded|subnormal intelligence|insulting|worthless|ugly)\b"
    r"|\bslang (term|terms|name|names|word|words) for\b",
    re.IGNORECASE,
)


_ASIDE = re.compile(r"\s*\([^()]*\)")


def without_explicit_asides(text):
    """The text without brackets that speak of sex: "morally pure (especially not having
    experienced sexual intercourse)" is a fit hint once the bracket is gone."""
    return _ASIDE.sub(lambda aside: "" if _SEXUAL_GLOSS.search(aside.group(0)) else aside.group(0),
                      text)


def _definition(gloss):
    """What of the gloss a learner may see: no example sentences (they are quoted and may use
    other senses) and no explicit asides."""
    return without_explicit_asides(gloss.split('"')[0])


def is_offensive(synset):
    """Filed or described as a slur, an obscenity or a disparagement."""
    return (bool(synset.usage_domains & OFFENSIVE_DOMAINS)
            or bool(_OFFENSIVE_GLOSS.search(_definition(synset.gloss))))


def is_explicit(synset, wordnet):
    """A slur, an obscenity, a disparagement or a sexual sense: a word whose commonest sense is
    one is not shown at all."""
    if is_offensive(synset) or _SEXUAL_GLOSS.search(_definition(synset.gloss)):
        return True
    concepts = wordnet.hypernym_closure(synset) | {(synset.pos, synset.offset)}
    return bool(concepts & SEXUAL_CONCEPTS)


def is_unsafe(synset, wordnet):
    """Whether the sense must not be shown: explicit, or a slang or insulting name for a person."""
    if is_explicit(synset, wordnet):
        return True
    person = synset.pos == "n" and synset.words[0][2] == PERSON_FILE
    return person and (SLANG_DOMAIN in synset.usage_domains
                       or bool(_INSULT_GLOSS.search(_definition(synset.gloss))))


def is_unsafe_text(text):
    """Whether a text a learner hears, such as an example sentence, speaks of sex, names a slur or
    an obscenity, or calls a person names."""
    return bool(_SEXUAL_GLOSS.search(text) or _OFFENSIVE_GLOSS.search(text)
                or _INSULT_GLOSS.search(text))
