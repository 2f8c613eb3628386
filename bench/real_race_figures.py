#!/usr/bin/env python3
"""Re-derives bench/real_race_figures.cpp, the figures the loss validation draws its races from,
from the real results files where they are present.

    python3 bench/real_race_figures.py FILES_DIR [--harness build/bench/analysis_validation]
                                                 [--out bench/real_race_figures.cpp]

FILES_DIR holds the files of SOURCES below, each under its folder name (the files themselves
are not in the repository: their licences are not ours). A folder with a men_top.txt holds split
times copied by hand from a results file: '#' lines of notes, then one line a runner of the
cumulative times (M:SS.F) at each control and the finish. Event data of the Geco event software
(CardData.csv: start id; read, clear, check, start and finish times; then control code and punch
time pairs; Courses.csv: name, length, climb, ..., then the course's control codes from the
thirteenth field) is turned into an IOF XML 3.0 result list, one class per course: a card belongs
to the longest course whose controls its punches hold in order (the first matching punch of each
control), and a card without start or finish, or that holds no course, is left out. The harness
then measures the result lists with its own fit (bench/race_measure.h) and prints the table,
which clang-format lays out.
"""

import argparse
import os
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape

# folder, repository, path in it, commit, what it is
SOURCES = [
    ("geco_mullaghmeen", "sdenier/Geco", "testData/mullaghmeen", "0ce3f34a9a1636c0e220b37ac6577fff61f66f32",
     "a forest event at Mullaghmeen, Ireland: 8 courses, 181 cards"),
    ("geco_belfield", "sdenier/Geco", "testData/belfield", "0ce3f34a9a1636c0e220b37ac6577fff61f66f32",
     "a park event at Belfield, Ireland: 2 courses, 60 cards"),
    ("woc2015_sprint", "petlof/liveresults", "testfiles/woc2015/sprint/sprintFinal.xml",
     "66d6089a2dc50dc2817249cf31ad0c236690c13a", "World Championships 2015, sprint final, men: the first 18 of the result"),
]


def clock(text):
    """Seconds since midnight of H:MM:SS, or None for an empty or zero time."""
    parts = text.strip().split(":")
    if len(parts) != 3 or not all(p.isdigit() for p in parts):
        return None
    seconds = int(parts[0]) * 3600 + int(parts[1]) * 60 + int(parts[2])
    return seconds or None


def read_courses(path):
    courses = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\r\n").split(",")
            if len(fields) > 12:
                courses.append((fields[0], [c for c in fields[12:] if c]))
    return courses


def match(course, punches):
    """Punch times of the course's controls, in course order, or None."""
    times = []
    at = 0
    for code in course:
        while at < len(punches) and punches[at][0] != code:
            at += 1
        if at == len(punches):
            return None
        times.append(punches[at][1])
        at += 1
    return times


def geco_to_iof(folder, out):
    courses = read_courses(os.path.join(folder, "Courses.csv"))
    classes = {name: [] for name, _ in courses}
    with open(os.path.join(folder, "CardData.csv"), encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\r\n").split(";")
            if len(fields) < 6:
                continue
            start, finish = clock(fields[4]), clock(fields[5])
            punches = [(fields[i], clock(fields[i + 1])) for i in range(6, len(fields) - 1, 2)]
            punches = [(code, t) for code, t in punches if t is not None]
            if start is None or finish is None or finish <= start:
                continue
            best = None
            for name, controls in courses:
                times = match(controls, punches)
                if times is not None and (best is None or len(controls) > len(best[1])):
                    best = (name, controls, times)
            if best is None:
                continue
            name, controls, times = best
            classes[name].append((fields[0], start, finish, list(zip(controls, times))))
    with open(out, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        f.write('<ResultList xmlns="http://www.orienteering.org/datastandard/3.0" iofVersion="3.0">\n')
        f.write("<Event><Name>%s</Name></Event>\n" % escape(os.path.basename(folder)))
        for name, runners in classes.items():
            if not runners:
                continue
            f.write("<ClassResult><Class><Name>%s</Name></Class>\n" % escape(name))
            for card, start, finish, splits in runners:
                f.write("<PersonResult><Person><Name><Family>%s</Family><Given>Card</Given></Name></Person>"
                        "<Result><Time>%d</Time><Status>OK</Status>" % (escape(card), finish - start))
                for code, t in splits:
                    f.write("<SplitTime><ControlCode>%s</ControlCode><Time>%d</Time></SplitTime>"
                            % (escape(code), t - start))
                f.write("</Result></PersonResult>\n")
            f.write("</ClassResult>\n")
        f.write("</ResultList>\n")


def minutes(text):
    m, s = text.split(":")
    return int(m) * 60 + float(s)


def splits_to_iof(folder, out):
    runners = []
    with open(os.path.join(folder, "men_top.txt"), encoding="utf-8") as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                runners.append([minutes(t) for t in line.split()])
    with open(out, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        f.write('<ResultList xmlns="http://www.orienteering.org/datastandard/3.0" iofVersion="3.0">\n')
        f.write("<Event><Name>%s</Name></Event>\n<ClassResult><Class><Name>Men</Name></Class>\n"
                % escape(os.path.basename(folder)))
        for number, times in enumerate(runners, 1):
            f.write("<PersonResult><Person><Name><Family>%d</Family><Given>Runner</Given></Name></Person>"
                    "<Result><Time>%.1f</Time><Status>OK</Status>" % (number, times[-1]))
            for control, t in enumerate(times[:-1], 1):
                f.write("<SplitTime><ControlCode>%d</ControlCode><Time>%.1f</Time></SplitTime>" % (control, t))
            f.write("</Result></PersonResult>\n")
        f.write("</ClassResult>\n</ResultList>\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("files", help="the folder that holds the real files")
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--harness", default=os.path.join(here, "..", "build", "bench", "analysis_validation"))
    parser.add_argument("--out", default=os.path.join(here, "real_race_figures.cpp"))
    args = parser.parse_args()
    if not os.access(args.harness, os.X_OK):
        sys.exit("no harness at %s: build the analysis_validation target first" % args.harness)
    with tempfile.TemporaryDirectory() as temp:
        command = [args.harness, "--measure"]
        for folder, repo, path, commit, what in SOURCES:
            source = os.path.join(args.files, folder)
            converted = os.path.join(temp, folder + ".xml")
            if os.path.isfile(os.path.join(source, "CardData.csv")):
                geco_to_iof(source, converted)
            elif os.path.isfile(os.path.join(source, "men_top.txt")):
                splits_to_iof(source, converted)
            else:
                sys.exit("missing: %s (%s, %s at %s)" % (source, repo, path, commit))
            command += [converted, "%s/%s@%s" % (repo, path, commit[:12]), what]
        table = subprocess.run(command, check=True, stdout=subprocess.PIPE, text=True).stdout
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(table)
    # the repository's own layout (.clang-format), as for every C++ file
    subprocess.run(["clang-format", "-i", args.out], check=True)
    print("wrote", args.out)


if __name__ == "__main__":
    main()
