#!/usr/bin/env python3
"""Writes the corpus of results files and, beside each, the facts a reader must find in it.

Run from anywhere: python3 make_corpus.py. The output is the same on every run (no clock,
no random state from outside), so the committed files and the script stay in step; the
test data check compares them. README.md says what each file models.
"""

import json
import os
import random
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# ---------------------------------------------------------------------------------------
# The event model: classes with their controls, runners with their punches.


class Runner:
    def __init__(self, family, given, club, status="ok", nc=False):
        self.family = family
        self.given = given
        self.club = club
        self.status = status  # ok, mp, dnf, dsq, dns
        self.nc = nc  # takes part, not competing
        self.start = None  # clock seconds
        self.result = None  # whole seconds, or None
        self.tenths = None  # 0..9 beyond result where the file gives tenths
        self.cum = []  # cumulative seconds at each control of the runner's course; None = unknown
        self.cum_tenths = []  # tenths beside cum where the file gives them
        self.absent = set()  # controls the file leaves out of the punch list entirely
        self.variant = None  # course variant name in a forked class
        self.controls = None  # the runner's own course when it differs from the class's
        self.leg = None  # relay leg
        self.team = None
        self.finish_unit = False  # the file adds a control F1 at the finish time
        self.written_time = None  # a time column that is not finish - start (adjusted)

    @property
    def name(self):
        return f"{self.family} {self.given}"

    def finish(self):
        if self.result is None:
            return None
        return self.start + self.result


class Klass:
    def __init__(self, name, long_name, controls, length, runners, variants=None):
        self.name = name
        self.long_name = long_name
        self.controls = controls
        self.length = length
        self.runners = runners
        self.variants = variants or {}  # variant name -> controls


def clock(seconds):
    h, rest = divmod(int(seconds), 3600)
    m, s = divmod(rest, 60)
    return f"{h:02d}:{m:02d}:{s:02d}"


def elapsed(seconds, tenths=None):
    """OE/OS elapsed time: m:ss below an hour, h:mm:ss from an hour."""
    seconds = int(seconds)
    h, rest = divmod(seconds, 3600)
    m, s = divmod(rest, 60)
    text = f"{h}:{m:02d}:{s:02d}" if h else f"{m}:{s:02d}"
    if tenths is not None:
        text += f",{tenths}"
    return text


def iso(seconds, date="2026-06-13", zone="+02:00"):
    return f"{date}T{clock(seconds)}{zone}"


def fill_times(rng, klass, first_start=10 * 3600, with_tenths=False):
    """Gives every runner of the class a start, punches and a result by its status."""
    start = first_start
    for runner in klass.runners:
        controls = runner.controls or klass.controls
        runner.start = start
        start += 120
        if runner.status == "dns":
            runner.cum = [None] * len(controls)
            continue
        t = 0
        cum = []
        tenths = []
        for _ in controls:
            t += rng.randint(150, 420)
            cum.append(t)
            tenths.append(rng.randint(0, 9) if with_tenths else None)
        finish_leg = rng.randint(20, 60)
        if runner.status == "dnf":
            cut = len(controls) // 2
            runner.cum = cum[:cut] + [None] * (len(controls) - cut)
            runner.cum_tenths = tenths[:cut] + [None] * (len(controls) - cut)
            runner.result = None
            continue
        runner.cum = cum
        runner.cum_tenths = tenths
        runner.result = t + finish_leg
        if with_tenths:
            runner.tenths = rng.randint(0, 9)


def relay_times(rng, klass, legs, team_start=11 * 3600):
    """Relay legs: each runner starts when the team's runner before finished."""
    teams = {}
    for runner in klass.runners:
        teams.setdefault(runner.team, []).append(runner)
    for members in teams.values():
        start = team_start
        for runner in sorted(members, key=lambda r: r.leg):
            runner.controls = runner.controls or legs[runner.leg]
            controls = runner.controls
            runner.start = start
            t = 0
            cum = []
            for _ in controls:
                t += rng.randint(150, 420)
                cum.append(t)
            if runner.status == "dns":
                runner.cum = [None] * len(controls)
                continue
            runner.cum = cum
            runner.result = t + rng.randint(20, 60)
            if runner.status == "mp":
                runner.cum[1] = None
            start = runner.start + runner.result


# ---------------------------------------------------------------------------------------
# The facts a file must give, from the model.


def ok_for_place(runner):
    return runner.status == "ok" and not runner.nc and runner.result is not None


def expected_facts(classes, group_of=None, forked=False, notes=(), kind="results"):
    """The expected JSON: groups with their runner counts and each runner's facts."""
    group_of = group_of or (lambda k, r: k.name)
    groups = {}
    for k in classes:
        for r in k.runners:
            groups.setdefault(group_of(k, r), []).append((k, r))
    facts = {"refused": False, "groups": [], "runners": [], "notes": list(notes)}
    for gname, members in groups.items():
        facts["groups"].append({"name": gname, "count": len(members), "prefix": forked and len({r.variant for _, r in members}) > 1,
                                "valid": sum(1 for _, r in members if r.status == "ok" and r.result is not None),
                                "withTime": sum(1 for _, r in members if r.result is not None)})
        # Places: within the group, or within the variant in a forked class.
        def rank_key(r):
            return (r.variant if forked else "")
        exact = {}
        for _, r in members:
            if ok_for_place(r):  # by the official result, adjusted or not
                exact[id(r)] = (r.result if r.written_time is None else r.written_time) + (r.tenths or 0) / 10
        for k, r in members:
            controls = r.controls or k.controls
            place = 0
            if ok_for_place(r):
                mine = exact[id(r)]
                place = 1 + sum(1 for _, o in members
                                if ok_for_place(o) and rank_key(o) == rank_key(r) and exact[id(o)] < mine)
            cum = [None if c is None else c + (r.cum_tenths[i] / 10 if r.cum_tenths and r.cum_tenths[i] is not None
                                               else 0) for i, c in enumerate(r.cum)]
            # An adjusted result's finish leg is unknown: it would hold the penalty or credit.
            points = [0] + [None if c is None else int(c) for c in r.cum] + \
                [None if r.result is None or r.written_time is not None else int(r.result)]
            legs = []
            for a, b in zip(points, points[1:]):
                legs.append(None if a is None or b is None else b - a)
            while legs and legs[-1] is None:
                legs.pop()
            shown = r.written_time if r.written_time is not None else r.result
            facts["runners"].append({
                "group": gname,
                "name": r.name,
                "club": r.club,
                "status": ("nc" if r.nc and r.status == "ok" else r.status),
                "result": shown,
                "exactResult": None if shown is None or r.tenths is None else shown + r.tenths / 10,
                "place": place if r.status == "ok" else 0,
                "controls": len(controls),
                "cumulative": cum,
                "legs": legs if r.status == "ok" and shown is not None else None,
            })
    return facts


def refused(reason):
    return {"refused": True, "reason": reason, "groups": [], "runners": [], "notes": []}


# ---------------------------------------------------------------------------------------
# Writing the bytes.

OUT = {}


def emit(name, text, facts, encoding="utf-8", newline="\r\n", bom=False):
    text = text.replace("\r\n", "\n").replace("\n", newline)
    data = text.encode(encoding)
    if bom:
        data = b"\xef\xbb\xbf" + data
    OUT[name] = data
    facts = dict(facts)
    facts["file"] = name
    OUT[os.path.splitext(name)[0] + ".facts.json"] = (
        json.dumps(facts, ensure_ascii=False, indent=1, sort_keys=True) + "\n").encode("utf-8")


# OE results export with splits: the first 58 columns as every OE export writes them, then
# the start and finish punch and the (control, punch) pairs. The programs write the header
# in the user's language; the order stays.
OE_HEAD = {
    "en": ["Stno", "XStno", "Chipno", "Database Id", "Surname", "First name", "YB", "S", "Block", "nc",
           "Start", "Finish", "Time", "Classifier", "Credit -", "Penalty +", "Comment", "Club no.",
           "Cl.name", "City", "Nat", "Location", "Region", "Cl. no.", "Short", "Long", "Entry cl. No",
           "Entry class (short)", "Entry class (long)", "Rank", "Ranking points", "Num1", "Num2", "Num3",
           "Text1", "Text2", "Text3", "Adr. surname", "Adr. first name", "Street", "Line2", "Zip",
           "Adr. city", "Phone", "Mobile", "Fax", "EMail", "Rented", "Start fee", "Paid", "Team",
           "Course no.", "Course", "km", "m", "Course controls", "Place"],
    "de": ["Stnr", "XStnr", "Chipnr", "Datenbank Id", "Nachname", "Vorname", "Jg", "G", "Block", "AK",
           "Start", "Ziel", "Zeit", "Wertung", "Gutschrift -", "Zuschlag +", "Kommentar", "Club-Nr.",
           "Abk", "Ort", "Nat", "Sitz", "Region", "Katnr", "Kurz", "Lang", "MeldeKat. Nr",
           "MeldeKat. (kurz)", "MeldeKat. (lang)", "Rang", "Ranglistenpunkte", "Num1", "Num2", "Num3",
           "Text1", "Text2", "Text3", "Adr. Nachname", "Adr. Vorname", "Straße", "Zeile2", "PLZ",
           "Adr. Ort", "Tel", "Mobil", "Fax", "EMail", "Gemietet", "Startgeld", "Bezahlt", "Mannschaft",
           "Bahnnummer", "Bahn", "km", "Hm", "Bahn Posten", "Platz"],
    "fi": ["Nro", "XNro", "Emit-nro", "Tietokanta Id", "Sukunimi", "Etunimi", "Syntv", "S", "Lohko", "ei kilp",
           "Lähtö", "Maali", "Aika", "Tila", "Hyvitys -", "Sakko +", "Huomautus", "Seura nro",
           "Lyhenne", "Paikkakunta", "Maa", "Kotipaikka", "Alue", "Sarja nro", "Lyhyt", "Pitkä",
           "Ilm.sarja nro", "Ilm.sarja (lyhyt)", "Ilm.sarja (pitkä)", "Ranki", "Rankipisteet", "Num1", "Num2",
           "Num3", "Teksti1", "Teksti2", "Teksti3", "Os. sukunimi", "Os. etunimi", "Katu", "Rivi2",
           "Postinro", "Os. paikkakunta", "Puhelin", "Matkapuhelin", "Faksi", "Sähköposti", "Vuokrattu",
           "Osallistumismaksu", "Maksettu", "Joukkue", "Rata nro", "Rata", "km", "Nousu", "Radan rastit",
           "Sija"],
    "sv": ["Startnr", "XStartnr", "Bricknr", "Databas Id", "Efternamn", "Förnamn", "Född", "K", "Block", "ut",
           "Start", "Mål", "Tid", "Status", "Avdrag -", "Tillägg +", "Kommentar", "Klubb nr", "Förk.",
           "Ort", "Nat", "Säte", "Region", "Klass nr", "Kort", "Lång", "Anm.klass nr", "Anm.klass (kort)",
           "Anm.klass (lång)", "Rank", "Rankingpoäng", "Num1", "Num2", "Num3", "Text1", "Text2", "Text3",
           "Adr. efternamn", "Adr. förnamn", "Gata", "Rad2", "Postnr", "Adr. ort", "Telefon", "Mobil",
           "Fax", "E-post", "Hyrd", "Startavgift", "Betald", "Lag", "Bana nr", "Bana", "km", "Höjdm",
           "Banans kontroller", "Plac"],
}
OE_TAIL = {  # start punch, finish punch, control n, punch n; split export: no n, pl n
    "en": ("Start punch", "Finish punch", "Control", "Punch", "No", "Pl"),
    "de": ("Startstempel", "Zielstempel", "Posten", "Stempel", "Nr", "Pl"),
    "fi": ("Lähtöleima", "Maalileima", "Rasti", "Leima", "Nro", "Sija"),
    "sv": ("Startstämpling", "Målstämpling", "Kontroll", "Stämpling", "Nr", "Plac"),
}
CLASSIFIER = {"ok": "0", "dns": "1", "dnf": "2", "mp": "3", "dsq": "4"}


def csv_cell(value, sep, quote_all):
    value = "" if value is None else str(value)
    if quote_all or sep in value or '"' in value:
        return '"' + value.replace('"', '""') + '"'
    return value


def csv_line(cells, sep, quote_all=False):
    return sep.join(csv_cell(c, sep, quote_all) for c in cells) + "\n"


def oe_row(k, r, clubs):
    """The values of a runner's row by their English column names."""
    club_no, city = clubs[r.club]
    values = {
        "Stno": str(100 + k.runners.index(r) + 1), "Chipno": str(8000000 + 17 * k.runners.index(r) + len(k.name)),
        "Surname": r.family, "First name": r.given, "YB": "1990", "S": "M" if k.name.startswith(("M", "H")) else "F",
        "nc": "X" if r.nc else "0", "Start": clock(r.start),
        "Finish": "" if r.result is None else clock(r.finish()),
        "Time": "" if r.result is None else elapsed(r.written_time if r.written_time is not None else r.result,
                                                    r.tenths),
        "Classifier": CLASSIFIER[r.status], "Club no.": str(club_no), "Cl.name": r.club, "City": city,
        "Nat": "SWE", "Cl. no.": str(len(k.name)), "Short": k.name, "Long": k.long_name,
        "Course no.": "1", "Course": r.variant or k.name, "km": f"{k.length / 1000:.1f}".replace(".", ","),
        "m": "35", "Course controls": str(len(r.controls or k.controls)),
    }
    return values


def oe_file(classes, lang="en", code="OE0014", sep=";", quote_all=False, with_code=True, clubs=None,
            quadruples=False):
    head = OE_HEAD[lang]
    tail = OE_TAIL[lang]
    en = OE_HEAD["en"]
    max_controls = max(len(r.controls or k.controls) + (1 if r.finish_unit else 0)
                       for k in classes for r in k.runners)
    header = [code] + head if with_code else list(en)
    if quadruples:
        for i in range(1, max_controls + 1):
            header += [f"{tail[4]}{i}", f"{tail[2]}{i}", f"{tail[3]}{i}", f"{tail[5]}{i}"]
    else:
        header += [tail[0], tail[1]]
        for i in range(1, max_controls + 1):
            header += [f"{tail[2]}{i}", f"{tail[3]}{i}"]
    lines = [csv_line(header, sep, quote_all)]
    base = len(en) + (1 if with_code else 0)
    for k in classes:
        # Places as the program writes them: ranked competing runners only.
        ranked = sorted((r for r in k.runners if ok_for_place(r)), key=lambda r: r.result + (r.tenths or 0) / 10)
        for r in k.runners:
            values = oe_row(k, r, clubs)
            row = [""] * base
            offset = 1 if with_code else 0
            if with_code:
                row[0] = str(1000 + 50 * classes.index(k) + k.runners.index(r))
            for i, name in enumerate(en):
                row[offset + i] = values.get(name, "")
            row[offset + en.index("Place")] = str(ranked.index(r) + 1) if r in ranked else ""
            controls = list(r.controls or k.controls)
            cum = list(r.cum)
            if quadruples:
                pos = 0
                for i, code_ in enumerate(controls):
                    if i in r.absent:
                        continue
                    pos = i + 1
                    punch = "-----" if cum[i] is None else elapsed(cum[i])
                    row += [str(pos), code_, punch, ""]
                if r.finish_unit:
                    row += ["", "F1", elapsed(r.result), ""]
            else:
                row += ["" if r.start is None else clock(r.start), "" if r.result is None else clock(r.finish())]
                for i, code_ in enumerate(controls):
                    if i in r.absent:
                        continue
                    row += [code_, "-----" if cum[i] is None else elapsed(cum[i])]
                if r.finish_unit:
                    row += ["F1", elapsed(r.result)]
            lines.append(csv_line(row, sep, quote_all))
    return "".join(lines)


# OS relay export with splits: one row for each runner of a team, the leg and the team in
# their own columns, then the start and finish punch and the pairs (or the split export's
# quadruples after the team and leg places).
OS_HEAD = {
    "en": ["Stno", "XStno", "Chipno", "Leg", "Database Id", "Surname", "First name", "YB", "S", "Start",
           "Finish", "Time", "Classifier", "Credit -", "Penalty +", "Comment", "Club no.", "Team",
           "Cl. no.", "Short", "Long", "Course", "km", "m", "Course controls", "Team time", "Place"],
    "de": ["Stnr", "XStnr", "Chipnr", "Strecke", "Datenbank Id", "Nachname", "Vorname", "Jg", "G", "Start",
           "Ziel", "Zeit", "Wertung", "Gutschrift -", "Zuschlag +", "Kommentar", "Club-Nr.", "Mannschaft",
           "Katnr", "Kurz", "Lang", "Bahn", "km", "Hm", "Bahn Posten", "Mannschaftszeit", "Platz"],
    "fi": ["Nro", "XNro", "Emit-nro", "Osuus", "Tietokanta Id", "Sukunimi", "Etunimi", "Syntv", "S", "Lähtö",
           "Maali", "Aika", "Tila", "Hyvitys -", "Sakko +", "Huomautus", "Seura nro", "Joukkue",
           "Sarja nro", "Lyhyt", "Pitkä", "Rata", "km", "Nousu", "Radan rastit", "Joukkueen aika", "Sija"],
    "sv": ["Startnr", "XStartnr", "Bricknr", "Sträcka", "Databas Id", "Efternamn", "Förnamn", "Född", "K",
           "Start", "Mål", "Tid", "Status", "Avdrag -", "Tillägg +", "Kommentar", "Klubb nr", "Lag",
           "Klass nr", "Kort", "Lång", "Bana", "km", "Höjdm", "Banans kontroller", "Lagtid", "Plac"],
}
OS16_EXTRA = {  # the split export adds the course number, the team's classifier and two places
    "en": ["Course no.", "Team classifier", "Team place", "Leg place"],
    "de": ["Bahnnummer", "Mannschaftswertung", "Mannschaftsplatz", "Streckenplatz"],
    "fi": ["Rata nro", "Joukkueen tila", "Joukkueen sija", "Osuuden sija"],
    "sv": ["Bana nr", "Lagstatus", "Lagplac", "Sträckplac"],
}


def os_file(klass, legs, lang="en", code="OS0014", sep=";", quadruples=False):
    head = [code] + OS_HEAD[lang]
    tail = OE_TAIL[lang]
    en = ["code"] + OS_HEAD["en"]
    if quadruples:
        # After Long: Team time, Team classifier and Course no. before Course; the team and
        # leg places after Course controls; Place is not written.
        extra = OS16_EXTRA[lang]
        os_head = OS_HEAD[lang]
        head = head[:22] + [os_head[25], extra[1], extra[0]] + head[22:26] + [extra[2], extra[3], tail[0], tail[1]]
        en = en[:22] + ["Team time", "Team classifier", "Course no."] + en[22:26] + \
            ["Team place", "Leg place", "Start punch", "Finish punch"]
    else:
        head += [tail[0], tail[1]]
        en += ["Start punch", "Finish punch"]
    max_controls = max(len(r.controls) for r in klass.runners)
    for i in range(1, max_controls + 1):
        head += ([f"{tail[4]}{i}", f"{tail[2]}{i}", f"{tail[3]}{i}", f"{tail[5]}{i}"] if quadruples
                 else [f"{tail[2]}{i}", f"{tail[3]}{i}"])
    lines = [csv_line(head, sep)]
    team_no = {}
    for r in klass.runners:
        team_no.setdefault(r.team, len(team_no) + 1)
        controls = r.controls
        values = {
            "Stno": str(team_no[r.team]), "Chipno": str(500000 + 10 * team_no[r.team] + r.leg),
            "Leg": str(r.leg), "Surname": r.family, "First name": r.given, "YB": "1995", "S": "M",
            "Start": clock(r.start), "Finish": "" if r.result is None else clock(r.finish()),
            "Time": "" if r.result is None else elapsed(r.result), "Classifier": CLASSIFIER[r.status],
            "Club no.": str(team_no[r.team]), "Team": r.team, "Cl. no.": "1", "Short": klass.name,
            "Long": klass.long_name, "Course no.": str(r.leg), "Course": r.variant or f"{klass.name}-{r.leg}",
            "km": "4,1", "m": "60", "Course controls": str(len(controls)), "Team classifier": "0",
            "Start punch": clock(r.start), "Finish punch": "" if r.result is None else clock(r.finish()),
        }
        row = [values.get(c, "") for c in en]
        row[0] = ""
        for i, code_ in enumerate(controls):
            punch = "-----" if r.cum[i] is None else elapsed(r.cum[i])
            row += [str(i + 1), code_, punch, ""] if quadruples else [code_, punch]
        lines.append(csv_line(row, sep))
    return "".join(lines)


# ---------------------------------------------------------------------------------------
# IOF XML 3.0 and 2.0.3.

IOF3_NS = "http://www.orienteering.org/datastandard/3.0"
STATUS3 = {"ok": "OK", "mp": "MissingPunch", "dnf": "DidNotFinish", "dsq": "Disqualified", "dns": "DidNotStart"}
STATUS2 = {"ok": "OK", "mp": "MisPunch", "dnf": "DidNotFinish", "dsq": "Disqualified", "dns": "DidNotStart"}


def xesc(text):
    return str(text).replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;")


def secs3(value, tenths=None):
    return f"{int(value)}.{tenths}" if tenths is not None else str(int(value))


def iof3_splits(r, controls, indent):
    out = []
    for i, code in enumerate(controls):
        if i in r.absent:
            continue
        c = r.cum[i] if i < len(r.cum) else None
        if c is None:
            if r.status == "ok" or r.status == "mp" or r.status == "dnf":
                # Missing for a control never reached; a voided control keeps its element
                # without a time and without a status.
                attr = "" if getattr(r, "voided", set()) and i in r.voided else ' status="Missing"'
                out.append(f"{indent}<SplitTime{attr}><ControlCode>{code}</ControlCode></SplitTime>")
            continue
        t = r.cum_tenths[i] if r.cum_tenths else None
        out.append(f"{indent}<SplitTime><ControlCode>{code}</ControlCode><Time>{secs3(c, t)}</Time></SplitTime>")
    if r.finish_unit and r.result is not None:
        out.append(f"{indent}<SplitTime><ControlCode>F1</ControlCode><Time>{secs3(r.result)}</Time></SplitTime>")
    return out


def iof3_result(r, controls, indent, leg=None, course=None):
    i2 = indent + "  "
    out = [f"{indent}<Result>"]
    if leg is not None:
        out.append(f"{i2}<Leg>{leg}</Leg>")
    out.append(f"{i2}<StartTime>{iso(r.start)}</StartTime>")
    if r.result is not None:
        out.append(f"{i2}<FinishTime>{iso(r.finish())}</FinishTime>")
        shown = r.written_time if r.written_time is not None else r.result
        out.append(f"{i2}<Time>{secs3(shown, r.tenths)}</Time>")
    status = "NotCompeting" if r.nc and r.status == "ok" else STATUS3[r.status]
    out.append(f"{i2}<Status>{status}</Status>")
    if course is not None:
        out.append(f"{i2}<Course><Name>{xesc(course)}</Name><Length>{3000 + 100 * len(controls)}</Length>"
                   f"<NumberOfControls>{len(controls)}</NumberOfControls></Course>")
    out += iof3_splits(r, controls, i2)
    out.append(f"{indent}</Result>")
    return out


def iof3_person(r, indent, p=""):
    return [f"{indent}<{p}Person><{p}Name><{p}Family>{xesc(r.family)}</{p}Family><{p}Given>{xesc(r.given)}"
            f"</{p}Given></{p}Name></{p}Person>"]


def iof3_org(club, indent):
    return [f"{indent}<Organisation><Name>{xesc(club)}</Name><Country code=\"SWE\">Sweden</Country></Organisation>"]


def iof3_header(title, root="ResultList", extra=""):
    return [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<{root} xmlns="{IOF3_NS}" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" iofVersion="3.0" '
        f'createTime="2026-06-13T15:00:00+02:00" creator="corpus generator"{extra}>',
        "  <Event>",
        f"    <Name>{xesc(title)}</Name>",
        "    <StartTime><Date>2026-06-13</Date><Time>10:00:00+02:00</Time></StartTime>",
        "  </Event>",
    ]


def iof3_individual(title, classes, course_per_runner=False, status_attr=' status="Complete"'):
    out = iof3_header(title, extra=status_attr)
    for k in classes:
        out.append("  <ClassResult>")
        out.append(f"    <Class><Name>{xesc(k.name)}</Name></Class>")
        if not k.variants:
            out.append(f"    <Course><Length>{k.length}</Length><Climb>40</Climb>"
                       f"<NumberOfControls>{len(k.controls)}</NumberOfControls></Course>")
        for r in k.runners:
            out.append("    <PersonResult>")
            out += iof3_person(r, "      ")
            out += iof3_org(r.club, "      ")
            controls = r.controls or k.controls
            out += iof3_result(r, controls, "      ", course=r.variant if course_per_runner else None)
            out.append("    </PersonResult>")
        out.append("  </ClassResult>")
    out.append("</ResultList>")
    return "\n".join(out) + "\n"


def iof3_multi_race(title, races, race_names):
    """A multi-race event: races[n] holds the classes of race n + 1, the same classes with the
    same people; a runner who did not run a race is None there. Each PersonResult holds one
    Result per race it ran, with its raceNumber; each ClassResult one Course per race."""
    out = iof3_header(title, extra=' status="Complete"')
    end = out.index("  </Event>")
    out[end:end] = [f"    <Race><RaceNumber>{n + 1}</RaceNumber><Name>{xesc(name)}</Name></Race>"
                    for n, name in enumerate(race_names)]
    for c, first in enumerate(races[0]):
        out.append("  <ClassResult>")
        out.append(f"    <Class><Name>{xesc(first.name)}</Name></Class>")
        for n, race in enumerate(races):
            k = race[c]
            out.append(f'    <Course raceNumber="{n + 1}"><Length>{k.length}</Length>'
                       f"<NumberOfControls>{len(k.controls)}</NumberOfControls></Course>")
        for i, r in enumerate(first.runners):
            out.append("    <PersonResult>")
            out += iof3_person(r, "      ")
            out += iof3_org(r.club, "      ")
            for n, race in enumerate(races):
                ran = race[c].runners[i]
                if ran is None:
                    continue
                result = iof3_result(ran, race[c].controls, "      ")
                result[0] = result[0].replace("<Result>", f'<Result raceNumber="{n + 1}">')
                out += result
            out.append("    </PersonResult>")
        out.append("  </ClassResult>")
    out.append("</ResultList>")
    return "\n".join(out) + "\n"


def iof3_relay(title, klass, legs, mode="member"):
    """mode: member (one TeamMemberResult per leg), pairs (all of a team's Person/Result
    pairs in one TeamMemberResult), or empty (plus an empty TeamMemberResult per team)."""
    out = iof3_header(title, extra=' status="Complete"')
    out.append("  <ClassResult>")
    out.append(f"    <Class><Name>{xesc(klass.name)}</Name></Class>")
    teams = {}
    for r in klass.runners:
        teams.setdefault(r.team, []).append(r)
    for team, members in teams.items():
        members = sorted(members, key=lambda r: r.leg)
        out.append("    <TeamResult>")
        out.append(f"      <Name>{xesc(team)}</Name>")
        out += iof3_org(members[0].club, "      ")
        if mode == "pairs":
            out.append("      <TeamMemberResult>")
            for r in members:
                out += iof3_person(r, "        ")
                out += iof3_result(r, r.controls, "        ", leg=r.leg, course=r.variant)
            out.append("      </TeamMemberResult>")
        else:
            for r in members:
                out.append("      <TeamMemberResult>")
                out += iof3_person(r, "        ")
                out += iof3_org(r.club, "        ")
                out += iof3_result(r, r.controls, "        ", leg=r.leg, course=r.variant)
                out.append("      </TeamMemberResult>")
            if mode == "empty":
                out.append("      <TeamMemberResult/>")
                out.append("      <TeamMemberResult><Person><Name><Family/><Given/></Name></Person></TeamMemberResult>")
        out.append("    </TeamResult>")
    out.append("  </ClassResult>")
    out.append("</ResultList>")
    return "\n".join(out) + "\n"


def mmss2(seconds, tenths=None):
    seconds = int(seconds)
    m, s = divmod(seconds, 60)
    text = f"{m}:{s:02d}"
    return text + (f".{tenths}" if tenths is not None else "")


def iof2_result(r, controls, indent, sequence=None):
    i2 = indent + "  "
    out = [f"{indent}<Result>"]
    if sequence is not None:
        out.append(f"{i2}<TeamSequence>{sequence}</TeamSequence>")
    out.append(f"{i2}<StartTime><Clock>{clock(r.start)}</Clock></StartTime>")
    if r.result is not None:
        out.append(f"{i2}<FinishTime><Clock>{clock(r.finish())}</Clock></FinishTime>")
        shown = r.written_time if r.written_time is not None else r.result
        out.append(f'{i2}<Time timeFormat="MM:SS">{mmss2(shown, r.tenths)}</Time>')
    status = "NotCompeting" if r.nc and r.status == "ok" else STATUS2[r.status]
    out.append(f'{i2}<CompetitorStatus value="{status}"/>')
    out.append(f'{i2}<CourseLength unit="m">{3000 + 100 * len(controls)}</CourseLength>')
    for i, code in enumerate(controls):
        if i in r.absent:
            continue
        c = r.cum[i]
        if c is None:
            out.append(f'{i2}<SplitTime sequence="{i + 1}"><ControlCode>{code}</ControlCode></SplitTime>')
        else:
            t = r.cum_tenths[i] if r.cum_tenths else None
            out.append(f'{i2}<SplitTime sequence="{i + 1}"><ControlCode>{code}</ControlCode>'
                       f'<Time timeFormat="MM:SS">{mmss2(c, t)}</Time></SplitTime>')
    out.append(f"{indent}</Result>")
    return out


def iof2_person(r, indent):
    return [f"{indent}<Person><PersonName><Family>{xesc(r.family)}</Family><Given sequence=\"1\">"
            f"{xesc(r.given)}</Given></PersonName></Person>",
            f"{indent}<Club><ClubId>{abs(hash_text(r.club)) % 900 + 100}</ClubId><ShortName>{xesc(r.club)}"
            f"</ShortName></Club>"]


def hash_text(text):
    value = 7
    for ch in text:
        value = (value * 31 + ord(ch)) % 1000003
    return value


def iof2_header(title, encoding, root="ResultList"):
    return [f'<?xml version="1.0" encoding="{encoding}"?>',
            '<!DOCTYPE ResultList SYSTEM "IOFdata.dtd">' if root == "ResultList"
            else f'<!DOCTYPE {root} SYSTEM "IOFdata.dtd">',
            f"<{root}>",
            '  <IOFVersion version="2.0.3"/>',
            "  <Event>", "    <EventId>12</EventId>", f"    <Name>{xesc(title)}</Name>", "  </Event>"]


def iof2_individual(title, classes, encoding="ISO-8859-1"):
    out = iof2_header(title, encoding)
    for k in classes:
        out.append("  <ClassResult>")
        out.append(f"    <ClassShortName>{xesc(k.name)}</ClassShortName>")
        for r in k.runners:
            out.append("    <PersonResult>")
            out += iof2_person(r, "      ")
            out += iof2_result(r, r.controls or k.controls, "      ")
            out.append("    </PersonResult>")
        out.append("  </ClassResult>")
    out.append("</ResultList>")
    return "\n".join(out) + "\n"


def iof2_multi_race(title, races, encoding="ISO-8859-1"):
    """A multi-race event as iof3_multi_race has it: each PersonResult holds one RaceResult
    per race it ran, named by its EventRaceId; the Event lists its EventRaces in order."""
    out = iof2_header(title, encoding)
    end = out.index("  </Event>")
    out[end:end] = [f"    <EventRace><EventRaceId>{300 + n}</EventRaceId><Name>Day {n + 1}</Name>"
                    f"<RaceDate><Date>2026-06-{13 + n}</Date></RaceDate></EventRace>" for n in range(len(races))]
    for c, first in enumerate(races[0]):
        out.append("  <ClassResult>")
        out.append(f"    <ClassShortName>{xesc(first.name)}</ClassShortName>")
        for i, r in enumerate(first.runners):
            out.append("    <PersonResult>")
            out += iof2_person(r, "      ")
            for n, race in enumerate(races):
                ran = race[c].runners[i]
                if ran is None:
                    continue
                out.append(f"      <RaceResult><EventRaceId>{300 + n}</EventRaceId>")
                out += iof2_result(ran, race[c].controls, "        ")
                out.append("      </RaceResult>")
            out.append("    </PersonResult>")
        out.append("  </ClassResult>")
    out.append("</ResultList>")
    return "\n".join(out) + "\n"


def iof2_relay(title, klass, legs, encoding="ISO-8859-1"):
    out = iof2_header(title, encoding)
    out.append("  <ClassResult>")
    out.append(f"    <ClassShortName>{xesc(klass.name)}</ClassShortName>")
    teams = {}
    for r in klass.runners:
        teams.setdefault(r.team, []).append(r)
    for team, members in teams.items():
        members = sorted(members, key=lambda r: r.leg)
        last = members[-1]
        out.append("    <TeamResult>")
        out.append(f"      <TeamName>{xesc(team)}</TeamName>")
        out.append(f"      <BibNumber>{list(teams).index(team) + 1}</BibNumber>")
        out.append(f"      <StartTime><Clock>{clock(members[0].start)}</Clock></StartTime>")
        if last.result is not None:
            out.append(f"      <FinishTime><Clock>{clock(last.finish())}</Clock></FinishTime>")
        out.append(f'      <TeamStatus value="{"OK" if all(m.status == "ok" for m in members) else "MisPunch"}"/>')
        for r in members:
            out.append("      <PersonResult>")
            out += iof2_person(r, "        ")
            out += iof2_result(r, r.controls, "        ", sequence=r.leg)
            out.append("      </PersonResult>")
        out.append("    </TeamResult>")
    out.append("  </ClassResult>")
    out.append("</ResultList>")
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------------------------------
# The corpus.

CLUBS = {
    "OK Linné, Uppsala": (11, "Uppsala"), 'IFK "Göta"': (12, "Göteborg"), "Järfälla OK": (13, "Järfälla"),
    "Rasti-Jussit": (21, "Helsinki"), "Kalevan Rasti": (22, "Joensuu"), "OLG Bärnbach": (31, "Köln"),
    "SV Weißwasser": (32, "Weißwasser"), "Vikings OK": (41, "Bergen"), "СК Азимут": (51, "Москва"),
    "ОК Восток": (52, "Казань"), "Tisaren OK": (14, "Örebro"),
}
WEST = [("Åström", "Jöns"), ("Öberg", "Lena"), ("Mäkinen", "Päivi"), ("Järvinen", "Oskari"),
        ("Müller", "Jürgen"), ("Weiß", "Grete"), ("Lindqvist", "Åke"), ("Blankenship", "Anna Lucia Gonzalez"),
        ("Ødegård", "Ståle"), ("Sjöberg", "Nils"), ("Ekström", "Märta"), ("Lund", "Per"),
        ("Virtanen", "Eeva-Liisa"), ("Schäfer", "Klaus"), ("Nyström", "Ylva"), ("Håkansson", "Björn")]
EAST = [("Иванов", "Иван"), ("Смирнова", "Анна"), ("Кузнецов", "Пётр"), ("Соколова", "Ирина"),
        ("Попов", "Олег"), ("Лебедева", "Мария"), ("Козлов", "Юрий"), ("Новикова", "Елена")]
WEST_CLUBS = ["OK Linné, Uppsala", 'IFK "Göta"', "Järfälla OK", "Rasti-Jussit", "Kalevan Rasti",
              "OLG Bärnbach", "SV Weißwasser", "Tisaren OK"]


def people(seed, count, statuses, pool=WEST, clubs=WEST_CLUBS):
    """count runners from the pool, statuses by index ({index: status}, 'nc' for not competing)."""
    rng = random.Random(seed)
    picks = rng.sample(pool, count)
    out = []
    for i, (family, given) in enumerate(picks):
        status = statuses.get(i, "ok")
        r = Runner(family, given, clubs[rng.randrange(len(clubs))], "ok" if status == "nc" else status,
                   nc=(status == "nc"))
        out.append(r)
    return out


def individual_event(seed, with_tenths=False, pool=WEST, clubs=WEST_CLUBS, statuses=None, names=("H21", "D21")):
    """Two classes: the first with every status, the second all valid."""
    rng = random.Random(seed)
    statuses = statuses if statuses is not None else {2: "mp", 3: "dnf", 4: "dsq", 5: "dns", 6: "nc"}
    first = Klass(names[0], "Herrar 21" if names[0].startswith("H") else names[0], ["31", "32", "33", "34", "35"],
                  4300, people(seed, 8, statuses, pool, clubs))
    second = Klass(names[1], "Damer 21" if names[1].startswith("D") else names[1], ["41", "42", "33", "44"], 3600,
                   people(seed + 1, 4, {}, pool, clubs))
    for k in (first, second):
        fill_times(rng, k, with_tenths=with_tenths)
    for r in first.runners:
        if r.status == "mp":
            r.cum[2] = None  # the third control not punched
    return [first, second]


def relay_event(seed, teams=3, legs=3, pool=WEST, name="D16", forked=False):
    rng = random.Random(seed)
    runners = []
    picks = random.Random(seed).sample(pool, teams * legs)
    team_names = ["Järfälla OK 1", "Rasti-Jussit 2", "OLG Bärnbach 1", "Vikings OK 1"]
    for t in range(teams):
        for leg in range(1, legs + 1):
            family, given = picks[t * legs + leg - 1]
            r = Runner(family, given, team_names[t].rsplit(" ", 1)[0])
            r.team = team_names[t]
            r.leg = leg
            runners.append(r)
    runners[legs + 1].status = "mp"  # team 2, leg 2
    # Forked legs: the same controls in another order on legs 1 and 3.
    leg_controls = {1: ["51", "52", "53", "54"], 2: ["61", "62", "63"], 3: ["52", "51", "53", "54"]}
    if forked:
        # Leg 1 forked as well: the second team's runner takes the middle controls the other way.
        for r in runners:
            if r.leg == 1:
                second = r.team == team_names[1]
                r.variant = f"{name}-1{'B' if second else 'A'}"
                r.controls = ["51", "53", "52", "54"] if second else leg_controls[1]
    klass = Klass(name, name, [], 4100, runners)
    relay_times(rng, klass, leg_controls)
    return klass, leg_controls


def relay_facts(klass, notes=(), forked=False):
    return expected_facts([klass], group_of=lambda k, r: f"{k.name}-{r.leg}", notes=notes, forked=forked)


def build():
    # -- OE results exports with splits: separators, quoting, languages, encodings, line ends.
    variants = [
        ("oe0014_en_semicolon_utf8_crlf.csv", "en", ";", False, "utf-8", "\r\n", False),
        ("oe0014_en_comma_quoted_cp1252_crlf.csv", "en", ",", True, "cp1252", "\r\n", False),
        ("oe0014_en_tab_utf8bom_lf.csv", "en", "\t", False, "utf-8", "\n", True),
        ("oe0014_de_semicolon_cp1252_crlf.csv", "de", ";", False, "cp1252", "\r\n", False),
        ("oe0014_de_comma_utf8_lf.csv", "de", ",", False, "utf-8", "\n", False),
        ("oe0014_fi_semicolon_utf8bom_crlf.csv", "fi", ";", False, "utf-8", "\r\n", True),
        ("oe0014_fi_tab_cp1252_cr.csv", "fi", "\t", False, "cp1252", "\r", False),
        ("oe0014_sv_comma_cp1252_crlf.csv", "sv", ",", False, "cp1252", "\r\n", False),
        ("oe0014_sv_semicolon_quoted_utf8_cr.csv", "sv", ";", True, "utf-8", "\r", False),
    ]
    for n, (name, lang, sep, quote, enc, nl, bom) in enumerate(variants):
        classes = individual_event(100 + n)
        emit(name, oe_file(classes, lang, "OE0014", sep, quote, clubs=CLUBS), expected_facts(classes),
             enc, nl, bom)
    # The Cyrillic export of a Russian-language installation: Windows-1251 bytes.
    classes = individual_event(120, pool=EAST, clubs=["СК Азимут", "ОК Восток"], names=("М21", "Ж21"))
    emit("oe0014_en_semicolon_cp1251_crlf.csv", oe_file(classes, "en", "OE0014", ";", clubs=CLUBS),
         expected_facts(classes), "cp1251")
    # A header without a layout code: the columns by their English names only.
    classes = individual_event(121)
    emit("oe_named_columns_semicolon.csv", oe_file(classes, "en", with_code=False, clubs=CLUBS),
         expected_facts(classes))

    # -- The split export: (No, Control, Punch, Pl) quadruples after Place.
    for n, (name, lang, sep, enc) in enumerate([
            ("oe0016_en_semicolon_utf8.csv", "en", ";", "utf-8"),
            ("oe0016_de_tab_cp1252.csv", "de", "\t", "cp1252"),
            ("oe0016_fi_semicolon_cp1252.csv", "fi", ";", "cp1252"),
            ("oe0016_sv_comma_utf8.csv", "sv", ",", "utf-8")]):
        classes = individual_event(130 + n)
        emit(name, oe_file(classes, lang, "OE0016", sep, clubs=CLUBS, quadruples=True), expected_facts(classes),
             enc)

    # -- Punch lists that lack a control: matched to the course by code.
    classes = individual_event(140, statuses={1: "mp", 2: "mp"})
    classes[0].runners[1].cum[1] = None
    classes[0].runners[1].absent = {1}  # the pair is not written at all
    classes[0].runners[2].cum[2] = None
    classes[0].runners[2].absent = {2}
    emit("oe0014_mispunch_pairs_left_out.csv", oe_file(classes, "en", clubs=CLUBS), expected_facts(classes))

    # -- A voided control: every runner's punch at the third control is missing, all valid.
    classes = individual_event(141, statuses={})
    for r in classes[0].runners:
        r.cum[2] = None
    emit("oe0014_voided_control.csv", oe_file(classes, "en", clubs=CLUBS),
         expected_facts(classes, notes=[{"kind": "OkWithMissingPunches", "class": "H21"}]))

    # -- A finish unit recorded as a pair: F1 at each finisher's finish time, after the course's
    # controls (Course controls does not count it), so an extra punch beyond the course and no
    # control of it: nothing to drop, no note.
    classes = individual_event(142, statuses={3: "dnf"})
    for r in classes[0].runners:
        r.finish_unit = r.result is not None
    emit("oe0014_finish_unit_f1.csv", oe_file(classes, "en", clubs=CLUBS), expected_facts(classes))

    # -- Adjusted times: the time column is not finish - start for two runners (a credit).
    classes = individual_event(143, statuses={})
    for r in classes[0].runners[:2]:
        r.written_time = r.result - 90
    emit("oe0014_adjusted_times.csv", oe_file(classes, "en", clubs=CLUBS),
         expected_facts(classes, notes=[{"kind": "ResultNotFinishMinusStart", "class": "H21"}]))

    # -- A forked class: two course variants of the same controls in another order.
    classes = individual_event(144, statuses={})
    a, b = ["31", "32", "33", "34", "35"], ["31", "34", "33", "32", "35"]
    classes[0].variants = {"H21-A": a, "H21-B": b}
    for i, r in enumerate(classes[0].runners):
        r.variant = "H21-A" if i % 2 == 0 else "H21-B"
        r.controls = a if i % 2 == 0 else b
    emit("oe0014_forked_variants.csv", oe_file(classes, "en", clubs=CLUBS), expected_facts(classes, forked=True))

    # -- Refused: a header alone, and an entry list (no times).
    emit("oe0014_header_only.csv",
         csv_line(["OE0014"] + OE_HEAD["en"] + ["Start punch", "Finish punch", "Control1", "Punch1"], ";"),
         refused("no runners"))
    entry = ["OE0001"] + OE_HEAD["en"][:-1]
    rows = [csv_line(entry, ";")]
    for i, (family, given) in enumerate(WEST[:5]):
        cells = [""] * len(entry)
        cells[0] = str(2000 + i)
        cells[1 + OE_HEAD["en"].index("Surname")] = family
        cells[1 + OE_HEAD["en"].index("First name")] = given
        cells[1 + OE_HEAD["en"].index("Start")] = clock(36000 + 60 * i)
        cells[1 + OE_HEAD["en"].index("Short")] = "H21"
        rows.append(csv_line(cells, ";"))
    emit("oe0001_entry_list.csv", "".join(rows), refused("an entry list holds no results"))

    # -- OS relay exports.
    for n, (name, lang, code, sep, enc, quad) in enumerate([
            ("os0014_en_semicolon_utf8.csv", "en", "OS0014", ";", "utf-8", False),
            ("os0014_de_comma_cp1252.csv", "de", "OS0014", ",", "cp1252", False),
            ("os0014_sv_tab_utf8.csv", "sv", "OS0014", "\t", "utf-8", False),
            ("os0016_fi_semicolon_cp1252.csv", "fi", "OS0016", ";", "cp1252", True),
            ("os0016_en_tab_utf8.csv", "en", "OS0016", "\t", "utf-8", True)]):
        klass, legs = relay_event(150 + n)
        emit(name, os_file(klass, legs, lang, code, sep, quad), relay_facts(klass), enc)
    klass, legs = relay_event(160, forked=True)
    emit("os0014_en_forked_leg_semicolon.csv", os_file(klass, legs, "en", "OS0014", ";"),
         relay_facts(klass, forked=True))

    # -- IOF XML 3.0, individual.
    classes = individual_event(200)
    emit("iof3_individual_statuses.xml", iof3_individual("Vårcupen 2026", classes), expected_facts(classes))
    classes = individual_event(201, with_tenths=True, statuses={2: "mp", 6: "nc"})
    emit("iof3_sprint_tenths.xml", iof3_individual("Sprint, tenths", classes), expected_facts(classes))
    classes = individual_event(202)
    text = iof3_individual("Minified export", classes)
    emit("iof3_minified_one_line.xml", "".join(line.strip() for line in text.splitlines()), expected_facts(classes))
    classes = individual_event(203)
    text = iof3_individual("Prefixed namespace", classes)
    body = text.split("\n", 1)[1]
    body = re.sub(r"<(/?)([A-Za-z]+)", lambda m: f"<{m.group(1)}iof:{m.group(2)}", body)
    body = body.replace(f'xmlns="{IOF3_NS}"', f'xmlns:iof="{IOF3_NS}"').replace("iof:/", "/")
    emit("iof3_namespace_prefix.xml", '<?xml version="1.0" encoding="UTF-8"?>\n' + body, expected_facts(classes))
    classes = individual_event(204)
    emit("iof3_utf8bom_cr.xml", iof3_individual("BOM and CR line ends", classes), expected_facts(classes),
         newline="\r", bom=True)
    classes = individual_event(205)
    emit("iof3_windows1252_lf.xml",
         iof3_individual("Windows-1252 export", classes).replace('encoding="UTF-8"', 'encoding="windows-1252"'),
         expected_facts(classes), "cp1252", "\n")
    classes = individual_event(206, statuses={1: "mp"})
    classes[0].runners[1].cum[3] = None
    classes[0].runners[1].absent = {3}  # not even a Missing element for it
    emit("iof3_split_left_out.xml", iof3_individual("Split left out", classes), expected_facts(classes))
    classes = individual_event(207, statuses={})
    for r in classes[0].runners:
        r.cum[1] = None
        r.voided = {1}
    emit("iof3_voided_control.xml", iof3_individual("Voided control", classes),
         expected_facts(classes, notes=[{"kind": "OkWithMissingPunches", "class": "H21"}]))
    classes = individual_event(208, statuses={4: "dnf"})
    for r in classes[0].runners + classes[1].runners:
        r.finish_unit = r.result is not None
    emit("iof3_finish_unit_f1.xml", iof3_individual("Finish unit F1", classes),
         expected_facts(classes, notes=[{"kind": "FinishUnitDropped", "class": "H21"},
                                        {"kind": "FinishUnitDropped", "class": "D21"}]))
    classes = individual_event(209, statuses={})
    classes[0].runners[0].written_time = classes[0].runners[0].result + 60  # a penalty
    emit("iof3_adjusted_time.xml", iof3_individual("Adjusted time", classes),
         expected_facts(classes, notes=[{"kind": "ResultNotFinishMinusStart", "class": "H21"}]))
    classes = individual_event(210, statuses={3: "mp"})
    a, b = ["31", "32", "33", "34", "35"], ["31", "33", "32", "34", "35"]
    classes[0].variants = {"H21 A": a, "H21 B": b}
    for i, r in enumerate(classes[0].runners):
        r.variant, r.controls = ("H21 A", a) if i < 4 else ("H21 B", b)
    classes[0].runners[3].cum[2] = None
    emit("iof3_forked_course_variants.xml", iof3_individual("Forked", classes, course_per_runner=True),
         expected_facts(classes, forked=True))
    classes = individual_event(211, statuses={})
    empty = Klass("H10", "H10", ["31"], 1000, [])
    text = iof3_individual("A class without runners", classes[:1] + [empty] + classes[1:])
    emit("iof3_class_without_runners.xml", text, expected_facts(classes))

    # -- A multi-race event: two races of the same classes and people, one runner missing the second.
    races = [individual_event(212, statuses={2: "mp"}), individual_event(213, statuses={3: "dnf"})]
    for first, second in zip(*races):
        second.controls, second.length = list(reversed(second.controls)), first.length + 900
        for a, b in zip(first.runners, second.runners):
            b.family, b.given, b.club = a.family, a.given, a.club
    races[1][0].runners[7] = None
    text = iof3_multi_race("Two days", races, ["Day 1, middle", "Day 2, long"])
    ran = [[Klass(k.name, k.long_name, k.controls, k.length, [r for r in k.runners if r is not None])
            for k in race] for race in races]
    number = {id(k): n + 1 for n, race in enumerate(ran) for k in race}
    def race_facts():
        return expected_facts(ran[0] + ran[1], group_of=lambda k, r: f"{k.name} ({number[id(k)]})")
    emit("iof3_multi_race.xml", text, race_facts())
    emit("iof2_multi_race.xml", iof2_multi_race("Two days", races), race_facts(), "iso-8859-1")

    # -- IOF XML 3.0 relays.
    klass, legs = relay_event(220)
    emit("iof3_relay_member_per_leg.xml", iof3_relay("Relay", klass, legs), relay_facts(klass))
    klass, legs = relay_event(223, forked=True)
    emit("iof3_relay_forked_leg.xml", iof3_relay("Relay, forked first leg", klass, legs),
         relay_facts(klass, forked=True))
    klass, legs = relay_event(221, teams=4)
    emit("iof3_relay_pairs_in_one_member.xml", iof3_relay("Relay, pairs", klass, legs, "pairs"),
         relay_facts(klass))
    klass, legs = relay_event(222)
    emit("iof3_relay_empty_members.xml", iof3_relay("Relay, empty members", klass, legs, "empty"),
         relay_facts(klass, notes=[{"kind": "EmptyMemberSkipped", "class": "D16"}]))

    # -- IOF XML 3.0 files that hold no results.
    emit("iof3_empty_result_list.xml",
         "\n".join(iof3_header("No results yet", extra=' status="Snapshot"') + ["  <ClassResult/>", "</ResultList>"])
         + "\n", refused("no runners"))
    start = iof3_header("Start list", root="StartList")
    start += ["  <ClassStart>", "    <Class><Name>H21</Name></Class>"]
    for family, given in WEST[:3]:
        start += ["    <PersonStart>", f"      <Person><Name><Family>{family}</Family><Given>{given}</Given></Name>"
                  "</Person>", "      <Start><StartTime>2026-06-13T10:00:00+02:00</StartTime></Start>",
                  "    </PersonStart>"]
    start += ["  </ClassStart>", "</StartList>"]
    emit("iof3_start_list.xml", "\n".join(start) + "\n", refused("a start list"))
    course = iof3_header("Courses", root="CourseData")
    course += ["  <RaceCourseData>", '    <Control type="Start"><Id>S1</Id></Control>',
               "    <Control><Id>31</Id></Control>", '    <Control type="Finish"><Id>F1</Id></Control>',
               "    <Course><Name>A</Name><Length>3100</Length>",
               '      <CourseControl type="Start"><Control>S1</Control></CourseControl>',
               "      <CourseControl><Control>31</Control></CourseControl>",
               '      <CourseControl type="Finish"><Control>F1</Control></CourseControl>',
               "    </Course>", "  </RaceCourseData>", "</CourseData>"]
    emit("iof3_course_data.xml", "\n".join(course) + "\n", refused("course data"))

    # -- IOF XML 2.0.3.
    classes = individual_event(230)
    emit("iof2_individual_latin1.xml", iof2_individual("Höstkavlen", classes), expected_facts(classes),
         "iso-8859-1")
    classes = individual_event(231, with_tenths=True, statuses={1: "mp"})
    classes[0].runners[1].cum[2] = None
    emit("iof2_tenths_utf8_cr.xml", iof2_individual("Sprint", classes, "UTF-8"), expected_facts(classes),
         "utf-8", "\r")
    classes = individual_event(234, statuses={})
    classes[0].runners[1].written_time = classes[0].runners[1].result + 120  # a penalty
    classes[0].runners[3].written_time = classes[0].runners[3].result - 45  # a credit
    emit("iof2_adjusted_time.xml", iof2_individual("Adjusted time", classes),
         expected_facts(classes, notes=[{"kind": "ResultNotFinishMinusStart", "class": "H21"}]), "iso-8859-1")
    klass, legs = relay_event(232)
    emit("iof2_relay_team_sequence.xml", iof2_relay("Stafett", klass, legs), relay_facts(klass), "iso-8859-1")
    klass, legs = relay_event(233, teams=2, legs=2)
    emit("iof2_relay_two_legs_windows1252_lf.xml", iof2_relay("Stafett 2", klass, legs, "windows-1252"),
         relay_facts(klass), "cp1252", "\n")
    start = iof2_header("Startlista", "ISO-8859-1", root="StartList")
    start += ["  <ClassStart>", "    <ClassShortName>H21</ClassShortName>"]
    for family, given in WEST[:3]:
        start += ["    <PersonStart>", f"      <Person><PersonName><Family>{family}</Family><Given>{given}</Given>"
                  "</PersonName></Person>", "      <Start><StartTime><Clock>10:00:00</Clock></StartTime></Start>",
                  "    </PersonStart>"]
    start += ["  </ClassStart>", "</StartList>"]
    emit("iof2_start_list.xml", "\n".join(start) + "\n", refused("a start list"), "iso-8859-1")
    course = iof2_header("Banor", "ISO-8859-1", root="CourseData")
    course += ["  <Control><ControlCode>31</ControlCode></Control>", "  <Course><CourseName>A</CourseName>",
               "    <CourseVariation><CourseLength>3100</CourseLength>",
               "      <CourseControl><Sequence>1</Sequence><ControlCode>31</ControlCode></CourseControl>",
               "    </CourseVariation>", "  </Course>", "</CourseData>"]
    emit("iof2_course_data.xml", "\n".join(course) + "\n", refused("course data"), "iso-8859-1")


def main():
    build()
    check = "--check" in sys.argv
    stale = []
    for name, data in sorted(OUT.items()):
        path = os.path.join(HERE, name)
        if check:
            with open(path, "rb") as f:
                if f.read() != data:
                    stale.append(name)
        else:
            with open(path, "wb") as f:
                f.write(data)
    if check and stale:
        print("stale corpus files (run make_corpus.py):", ", ".join(stale))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
