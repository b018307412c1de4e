"""Where the generators find their Debian sources, and the versions they were written against.

A different package version may reorder senses or change pictures, so the generators refuse to run
rather than quietly produce different content.
"""

import subprocess
import sys

EXPECTED_VERSIONS = {
    "scowl": "2020.12.07-2",
    "wordnet-base": "1:3.0-37",
    "fonts-material-design-icons-iconfont": "6.7.0+dfsg-1",
    "python3-pil": "9.4.0-1.1+deb12u1",
    "librsvg2-bin": "2.54.7+dfsg-1~deb12u2",
    "espeak-ng": "1.51+dfsg-10+deb12u2",
    "espeak-ng-data": "1.51+dfsg-10+deb12u2",
}

SCOWL_DIR = "/usr/share/dict/scowl"
WORDNET_DIR = "/usr/share/wordnet"
ICON_FONT = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"


def installed_version(package):
    """The installed version of a Debian package, or None when it is not installed."""
    try:
        result = subprocess.run(
            ["dpkg-query", "-W", "-f=${db:Status-Status} ${Version}", package],
            capture_output=True,
            text=True,
            check=False,
        )
    except FileNotFoundError:
        return None
    status, _, version = result.stdout.partition(" ")
    if result.returncode != 0 or status != "installed":
        return None
    return version


def version_problems(packages):
    """Human-readable reasons why the given packages cannot be used (empty when all are fine)."""
    problems = []
    for package in packages:
        expected = EXPECTED_VERSIONS[package]
        found = installed_version(package)
        if found is None:
            problems.append(f"{package} is not installed (need {expected})")
        elif found != expected:
            problems.append(f"{package} {found} is installed, but the generator expects {expected}")
    return problems


def require(packages):
    """Exits with a message unless every package is installed at the expected version."""
    problems = version_problems(packages)
    if problems:
        for problem in problems:
            print(f"error: {problem}", file=sys.stderr)
        sys.exit(2)
