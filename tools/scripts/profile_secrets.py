#!/usr/bin/env python3
"""Finds the secrets that lie in a profile outside its secret store.

    tools/scripts/profile_secrets.py PROFILE DEPLOYMENT

The secrets are the deployment's signing salt, login suffix and every key and secret of its other
services, the text-message code of the sandbox's phone login, and whatever the secret store holds (the
reader's token among it). Each file of the profile but the store, its content and its name, must hold
none of them, as it is or encoded (UTF-16, percent-encoded, hexadecimal or base64), and the store must
belong to the user that runs this and be readable by nobody else.
Prints each problem on a line and exits 1 if there is any. kill-storm.py imports check_secrets.
"""

import base64
import json
import os
import plistlib
import re
import sys
import urllib.parse
from pathlib import Path

# The sandbox's code for every phone login.
SMS_CODE = "123456"

# A shorter text would turn up by chance in pictures and audio.
SHORTEST = 6

# A cached picture is named for the SHA-1 digest of its address, whose hexadecimal digits hold the code's
# six by chance once in some 480,000 names; a name is checked for the code without its digests.
DIGEST = re.compile(r"[0-9a-f]{40}")

# Settings that hold the same characters as a secret by chance, by file and key: the shop's placeholder
# reader, which every start stores, has the sandbox's code for its id.
COINCIDENCES = {("defaults.plist", "userId"): SMS_CODE}


def deployment_secrets(deployment):
    """The salt, the login suffix and each key and secret of the deployment, by name."""
    settings = json.loads(Path(deployment).read_text(encoding="utf-8"))
    return {name: value for name, value in settings.items()
            if isinstance(value, str) and value
            and (name in ("signing_salt", "login_suffix") or name.endswith(("_key", "_secret")))}


def stored_secrets(values):
    """The texts of the store, and those inside a text that is itself JSON, such as a social token."""
    found = []
    for value in values:
        if isinstance(value, str) and value:
            found.append(value)
            try:
                inner = json.loads(value)
            except ValueError:
                continue
            if isinstance(inner, dict):
                found += stored_secrets(inner.values())
        elif isinstance(value, dict):
            found += stored_secrets(value.values())
        elif isinstance(value, list):
            found += stored_secrets(value)
    return found


def readable_content(path, name):
    """The file's bytes, or for a property list with a coincidence its values without that one."""
    content = path.read_bytes()
    known = {key: value for (file, key), value in COINCIDENCES.items() if file == name}
    if not known:
        return content
    try:
        settings = plistlib.loads(content)
    except (plistlib.InvalidFileException, ValueError):
        return content
    if not isinstance(settings, dict):
        return content
    for key, value in known.items():
        if settings.get(key) == value:
            del settings[key]
    return plistlib.dumps(settings, fmt=plistlib.FMT_XML)


def written_forms(secret):
    """The secret as a file may hold it: as it is, in UTF-16 (as Qt's settings and some databases write
    text), percent-encoded (as in an address), in hexadecimal, and in base64, whose characters depend on
    where the secret starts within the encoded bytes, so each of the three alignments gives the characters
    that the secret alone decides."""
    forms = {secret, secret.decode().encode("utf-16-le"), secret.decode().encode("utf-16-be"),
             urllib.parse.quote(secret, safe="").encode(), secret.hex().encode(), secret.hex().upper().encode()}
    for lead in range(3):
        for encode in (base64.b64encode, base64.urlsafe_b64encode):
            encoded = encode(bytes(lead) + secret)
            core = encoded[-(-8 * lead // 6):8 * (lead + len(secret)) // 6]
            if len(core) >= SHORTEST:
                forms.add(core)
    return forms


def check_secrets(profile, deployment):
    """Names each file that holds a secret, and a secret store that others can read."""
    profile = Path(profile)
    secrets = {f"the deployment's {name}": value for name, value in deployment_secrets(deployment).items()}
    secrets["the text-message code"] = SMS_CODE
    problems = []
    store = profile / "secrets.plist"
    if store.exists():
        status = store.stat()
        if status.st_mode & 0o077:
            problems.append(f"the secret store can be read by others ({oct(status.st_mode & 0o777)})")
        if status.st_uid != os.getuid():
            problems.append(f"the secret store belongs to user {status.st_uid}")
        with store.open("rb") as stream:
            for number, value in enumerate(stored_secrets(plistlib.load(stream).values())):
                secrets.setdefault(f"a secret of the store (the {number + 1}.)", value)
    wanted = {name: written_forms(value.encode()) for name, value in secrets.items() if len(value) >= SHORTEST}
    for path in sorted(profile.rglob("*")):
        if path == store or not path.is_file() or path.is_symlink():
            continue
        name = str(path.relative_to(profile))
        content = readable_content(path, name)
        for what, forms in wanted.items():
            if any(form in content for form in forms):
                problems.append(f"{name} holds {what}")
            checked = DIGEST.sub("-", name) if secrets[what] == SMS_CODE else name
            if any(form in checked.encode() for form in forms):
                problems.append(f"the name of {name} holds {what}")
    return problems


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[2].strip())
    profile, deployment = Path(sys.argv[1]), Path(sys.argv[2])
    if not profile.is_dir():
        sys.exit(f"profile_secrets: no profile at {profile}")
    problems = check_secrets(profile, deployment)
    for problem in problems:
        print(f"profile_secrets: {problem}", file=sys.stderr)
    sys.exit(1 if problems else 0)


if __name__ == "__main__":
    main()
