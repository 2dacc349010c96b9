#!/usr/bin/env python3
"""Builds the reference documentation and fails on anything public left undocumented.

  check_reference.py build DOXYGEN DOXYFILE
      Runs doxygen over the public headers. Fails on any warning doxygen gives (undocumented
      classes, members, properties, a broken comment) and on what this doxygen does not warn
      about: an enumerator without a comment, and a header without a \\file comment (doxygen
      checks the free functions, aliases and macros only of a documented header).

  check_reference.py test DOXYGEN DOXYFILE [DOCUMENT EXAMPLE MARK]...
      The build above on the real headers must pass; the same build on a header with an
      undocumented function, enumerator and header planted in it must fail and name each of
      them; and each document must show the example's lines between its two "// [MARK]" marks,
      which the reference's pages show by \snippet (a mark they name that is missing fails the
      build), so the lines a document shows are lines that compile.
"""

import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET


def option(doxyfile, name):
    """The value of a one-line option of doxyfile (the last one set, @INCLUDEd files too), or None."""
    value = None
    for line in pathlib.Path(doxyfile).read_text().splitlines():
        include = re.match(r"\s*@INCLUDE\s*=\s*\"?(.*?)\"?\s*$", line)
        if include:
            value = option(include.group(1), name) or value
            continue
        match = re.match(rf"\s*{name}\s*=\s*(.*?)\s*$", line)
        if match:
            value = match.group(1).strip('"')
    return value


def described(element):
    return any("".join(element.find(tag).itertext()).strip()
               for tag in ("briefdescription", "detaileddescription")
               if element.find(tag) is not None)


def xml_problems(xml_dir):
    """Enumerators and headers without a comment, from doxygen's XML output."""
    problems = []
    for path in sorted(pathlib.Path(xml_dir).glob("*.xml")):
        if path.name in ("index.xml", "Doxyfile.xml"):
            continue
        compound = ET.parse(path).getroot().find("compounddef")
        if compound is None:
            continue
        header = compound.get("kind") == "file" and compound.findtext("compoundname").endswith(".h")
        if header and not described(compound):
            location = compound.find("location")
            problems.append(f"{location.get('file')}:1: the header has no \\file comment")
        for enum in compound.iter("memberdef"):
            # Private enums are listed too, though nothing of them is shown.
            if enum.get("kind") != "enum" or enum.get("prot") == "private":
                continue
            location = enum.find("location")
            for value in enum.iter("enumvalue"):
                if not described(value):
                    problems.append(f"{location.get('file')}:{location.get('line')}: enumerator "
                                    f"{value.findtext('name')} of {enum.findtext('name')} is not documented")
    # An enum declared in a class is listed in the class and again in its header.
    return list(dict.fromkeys(problems))


def build(doxygen, doxyfile):
    """Runs doxygen; returns the problems it and the XML check found."""
    doxyfile = pathlib.Path(doxyfile).resolve()
    xml_dir = pathlib.Path(option(doxyfile, "OUTPUT_DIRECTORY")) / option(doxyfile, "XML_OUTPUT")
    # Doxygen leaves the XML of headers it no longer reads; the check reads only this run's.
    shutil.rmtree(xml_dir, ignore_errors=True)
    run = subprocess.run([doxygen, str(doxyfile)], cwd=pathlib.Path(doxyfile).parent,
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    # A member a class inherits is reported once for every class that shows it.
    problems = list(dict.fromkeys(line for line in run.stdout.splitlines() if line.strip()))
    if run.returncode != 0 and not problems:
        problems.append(f"doxygen ended with exit code {run.returncode}")
    return problems + xml_problems(xml_dir)


PLANTED = """\
#pragma once

/// \\file
/// A header with undocumented symbols planted in it.

/// A documented class.
class Planted
{
public:
    /// A documented enum.
    enum Kind
    {
        documentedValue, ///< A documented enumerator.
        plantedEnumerator
    };

    /// A documented function.
    void documentedFunction();
    void plantedMemberFunction();
};

void plantedFreeFunction();
"""

PLANTED_NO_FILE_COMMENT = """\
#pragma once

/// A documented class in a header that has no comment of its own.
class PlantedAgain
{
};
"""


def planted_check(doxygen, doxyfile):
    """The real configuration on planted headers: every planted symbol must be reported."""
    failures = []
    doxyfile = pathlib.Path(doxyfile).resolve()
    with tempfile.TemporaryDirectory(prefix="zarvel-reference-") as tmp:
        tmp = pathlib.Path(tmp)
        (tmp / "planted.h").write_text(PLANTED)
        (tmp / "plantedagain.h").write_text(PLANTED_NO_FILE_COMMENT)
        (tmp / "Doxyfile").write_text(
            f'@INCLUDE = "{doxyfile}"\n'
            f'INPUT = "{tmp / "planted.h"}" "{tmp / "plantedagain.h"}"\n'
            f'OUTPUT_DIRECTORY = "{tmp / "out"}"\n'
            "USE_MDFILE_AS_MAINPAGE =\n"
            # The real reference's tag file stays the real headers'.
            "GENERATE_TAGFILE =\n")
        problems = "\n".join(build(doxygen, tmp / "Doxyfile"))
        for name in ("plantedMemberFunction", "plantedFreeFunction", "plantedEnumerator",
                     "plantedagain.h:1: the header has no"):
            if name not in problems:
                failures.append(f"a planted {name} passes unnoticed")
        for name in ("documentedFunction", "documentedValue", "Compound Planted"):
            if name in problems:
                failures.append(f"the documented {name} is reported")
        if failures:
            failures.append("what the planted build reported:\n" + problems)
    return failures


def snippet_check(document, example, mark):
    """The document shows the example's lines between its two "// [mark]" marks."""
    parts = pathlib.Path(example).read_text().split(f"// [{mark}]")
    if len(parts) != 3:
        return [f"{example}: expected one block between two \"// [{mark}]\" marks"]
    lines = [line for line in parts[1].splitlines() if line.strip()]
    indent = min(len(line) - len(line.lstrip()) for line in lines)
    block = "\n".join(line[indent:] for line in lines)
    if block not in pathlib.Path(document).read_text():
        return [f"{document} does not show the lines of {example} marked [{mark}]:\n{block}"]
    return []


def main(argv):
    if len(argv) == 4 and argv[1] == "build":
        problems = build(argv[2], argv[3])
        for problem in problems:
            print(problem)
        return 1 if problems else 0
    if len(argv) >= 4 and (len(argv) - 4) % 3 == 0 and argv[1] == "test":
        doxygen, doxyfile = argv[2:4]
        checks = [("the reference builds with every public symbol documented", build(doxygen, doxyfile)),
                  ("undocumented symbols planted in a header fail the build", planted_check(doxygen, doxyfile))]
        for i in range(4, len(argv), 3):
            document, example, mark = argv[i:i + 3]
            checks.append((f"{pathlib.Path(document).name} shows the lines of {pathlib.Path(example).name} "
                           f"marked [{mark}]", snippet_check(document, example, mark)))
        for what, problems in checks:
            print(("FAIL: " if problems else "PASS: ") + what)
            for problem in problems:
                print("    " + problem.replace("\n", "\n    "))
        return 1 if any(problems for _, problems in checks) else 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
