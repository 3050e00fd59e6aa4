#!/usr/bin/env python3
"""Runs install-deps.sh on small package lists against a stand-in package database: a
fake dpkg-query on PATH answers with a table of package states, a fake apt-get records
what it is asked, a fake sudo runs its command. Checks which packages count as present,
that the database is asked once, and that nothing is fetched when everything is there."""

import os
import shutil
import subprocess
import sys
import tempfile

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "install-deps.sh")

# (case, wanted packages, dpkg-query lines "package<TAB>state<TAB>provides", packages
# that must be installed; empty when none)
CASES = [
    ("all installed", ["alpha", "beta"],
     ["alpha\tinstalled\t", "beta\tinstalled\t", "other\tinstalled\t"], []),
    ("one unknown to the database", ["alpha", "beta"], ["alpha\tinstalled\t"], ["beta"]),
    # Configured, with triggers still to run while another apt works: present.
    ("triggers pending", ["alpha", "beta"],
     ["alpha\ttriggers-pending\t", "beta\ttriggers-awaited\t"], []),
    # Not configured or only partly there: installed again.
    ("unsettled states", ["a", "b", "c", "d", "e", "f"],
     ["a\thalf-configured\t", "b\tunpacked\t", "c\thalf-installed\t", "d\tconfig-files\t",
      "e\tnot-installed\t", "f\tinstalled\t"], ["a", "b", "c", "d", "e"]),
    ("provided by an installed package", ["npm", "nodejs"],
     ["nodejs\tinstalled\tnodejs-doc (= 18), npm (= 9.2.0)"], []),
    ("provided by a package that is not configured", ["npm", "nodejs"],
     ["nodejs\thalf-configured\tnpm (= 9.2.0)", "other\tinstalled\tnodejs-x"], ["nodejs", "npm"]),
    # One architecture's copy configured is enough.
    ("two architectures", ["libz"], ["libz\tconfig-files\t", "libz\tinstalled\t"], []),
    ("nothing in the database", ["alpha"], [], ["alpha"]),
]


def write(path, text, mode=0o644):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    os.chmod(path, mode)


def run_case(root, wanted, database):
    tree = os.path.join(root, "tree")
    shutil.rmtree(tree, ignore_errors=True)
    os.makedirs(os.path.join(tree, "scripts", "packages.d"))
    script = os.path.join(tree, "scripts", "install-deps.sh")
    shutil.copy(SCRIPT, script)
    write(os.path.join(tree, "scripts", "packages.d", "list.txt"),
          "# a comment\n" + "\n".join(wanted) + "\n\n")

    fake = os.path.join(root, "bin")
    os.makedirs(fake, exist_ok=True)
    log = os.path.join(root, "log")
    answer = os.path.join(root, "answer")
    write(answer, "".join(line + "\n" for line in database))
    write(os.path.join(fake, "dpkg-query"),
          f'#!/bin/sh\necho "dpkg-query $*" >> "{log}"\ncat "{answer}"\n', 0o755)
    write(os.path.join(fake, "apt-get"), f'#!/bin/sh\necho "apt-get $*" >> "{log}"\n', 0o755)
    write(os.path.join(fake, "sudo"), '#!/bin/sh\nexec "$@"\n', 0o755)
    if os.path.exists(log):
        os.remove(log)

    env = dict(os.environ, PATH=fake + ":/usr/bin:/bin")
    result = subprocess.run(["bash", script], env=env, capture_output=True, text=True, timeout=60)
    calls = open(log, encoding="utf-8").read().splitlines() if os.path.exists(log) else []
    return result, calls


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as root:
        for name, wanted, database, expected in CASES:
            result, calls = run_case(root, wanted, database)
            problems = []
            if result.returncode != 0:
                problems.append(f"exit status {result.returncode}: {result.stderr.strip()}")
            queries = [c for c in calls if c.startswith("dpkg-query")]
            if len(queries) != 1:
                problems.append(f"the database was asked {len(queries)} times: {queries}")
            installs = [c for c in calls if c.startswith("apt-get")]
            if expected:
                want = ["apt-get -o DPkg::Lock::Timeout=900 update -qq",
                        "apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "
                        + " ".join(expected)]
                if installs != want:
                    problems.append(f"apt-get calls {installs}, expected {want}")
            else:
                if installs:
                    problems.append(f"apt-get ran with nothing missing: {installs}")
                if f"all {len(wanted)} packages present" not in result.stdout:
                    problems.append(f"output {result.stdout!r}")
            if problems:
                failures += 1
                print(f"FAIL {name}: " + "; ".join(problems))
            else:
                print(f"ok   {name}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
