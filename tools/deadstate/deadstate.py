#!/usr/bin/env python3
"""Finds half-dead state in src/: data members of the large state classes and globals that code
under src/ reads but never writes, writes but never reads, or never touches at all; and functions
defined in src/ (outside src/platform/) that nothing in src/ calls or names.

Every src/ translation unit in the build's compile database is parsed by deadstate_scan (clang),
in parallel; the facts are joined here, references are followed to the state they are bound to,
and what is left is compared with the allowlist. Exit status 0 when every finding is allowlisted
and every allowlist entry is still a finding, 1 otherwise, 2 on a usage or parse error.
"""
import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile
import time

READ, WRITE, CLEAR = 1, 2, 4  # CLEAR: set to zero or emptied, a write only of state that starts elsewhere
KINDS = {0: "never-used", READ: "read-never-written", WRITE: "written-never-read"}
UNREFERENCED = "unreferenced"  # a function of src/ that nothing in src/ names
ALL_KINDS = list(KINDS.values()) + [UNREFERENCED]

# Which classes have their members checked: every class derived from a scene base (and the base),
# these named state classes, every class of which a single global object (not an array: those are
# tables) is defined in src/ (its members are global state), and any other class outside src/platform/ with at least FIELD_THRESHOLD data
# members (the platform's records mirror outside layouts field by field).
SCENE_BASES = {"KXScene"}
STATE_CLASSES = {"KXHuman", "KXObject"}
FIELD_THRESHOLD = 40


def parse_args(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--scanner", required=True, help="the deadstate_scan binary")
    ap.add_argument("--root", required=True, help="the source tree (holds src/)")
    ap.add_argument("--build-dir", required=True, help="holds compile_commands.json")
    ap.add_argument("--allowlist", default=os.path.join(here, "allowlist.txt"))
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    ap.add_argument("--findings", help="also write every finding, allowlisted or not, to this file")
    return ap.parse_args(argv)


def src_files(root, build_dir):
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as f:
        db = json.load(f)
    src = os.path.join(os.path.realpath(root), "src") + os.sep
    files = set()
    for entry in db:
        path = os.path.realpath(os.path.join(entry.get("directory", ""), entry["file"]))
        if path.startswith(src):
            files.add(path)
    return sorted(files)


def scan(args, files):
    """Runs the scanner over chunks of files; returns the output lines of every chunk."""
    # Big files first, so the last chunks are short; a few files a chunk lets each process reuse
    # what it learnt about shared headers without leaving cores idle at the end.
    files = sorted(files, key=lambda p: -os.path.getsize(p))
    jobs = max(1, args.jobs)
    per = max(1, min(8, len(files) // (jobs * 4) or 1))
    chunks = [files[i : i + per] for i in range(0, len(files), per)]
    lines = []
    failed = []
    with tempfile.TemporaryDirectory(prefix="deadstate.") as tmp:

        def run(i):
            out = os.path.join(tmp, "%d.txt" % i)
            p = subprocess.run(
                [args.scanner, args.root, args.build_dir, out] + chunks[i],
                stdout=subprocess.PIPE,
                stderr=subprocess.STDOUT,
                text=True,
            )
            text = open(out, encoding="utf-8").read() if os.path.exists(out) else ""
            return p.returncode, p.stdout, text

        with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
            for rc, log, text in pool.map(run, range(len(chunks))):
                if rc != 0:
                    failed.append(log)
                lines.extend(text.splitlines())
    return lines, failed


def function_findings(lines):
    """Functions defined outside src/platform/ that no code of src/ references: not called, no address
    taken, no table entry, not an override of a method that src/ references, not marked a test seam."""
    defs = {}  # key -> (short name, qualified name, parameters, where)
    refs, names, seams = set(), set(), set()
    bases = {}
    for line in lines:
        part = line.split("\t")
        tag = part[0]
        if tag == "D":
            defs[part[1]] = (part[2], part[3], part[4], part[5])
        elif tag == "R":
            refs.add(part[1])
        elif tag == "N":
            names.add(part[1])
        elif tag == "O":
            bases.setdefault(part[1], set()).add(part[2])
        elif tag == "T":
            seams.add(part[1])

    memo = {}

    def referenced(key, depth=0):
        # An override is reached wherever the method it overrides is called.
        if key == "*" or key in refs:
            return True
        if key in memo or depth > 50:
            return memo.get(key, False)
        memo[key] = False
        memo[key] = any(referenced(b, depth + 1) for b in bases.get(key, ()))
        return memo[key]

    dead = [k for k, d in defs.items()
            if k not in seams and not referenced(k) and d[0].rsplit("::", 1)[-1] not in names]

    # Names as the allowlist spells them: `Class::Method`, with the namespace or the parameters only
    # where two definitions would otherwise look alike.
    by_short = {}
    for k, d in defs.items():
        by_short.setdefault(d[0], []).append(k)
    found = {}
    for k in dead:
        short, qual, params, where = defs[k]
        same = by_short[short]
        name = short
        if len(same) > 1:
            if sum(1 for o in same if defs[o][1] == qual) == 1:
                name = qual
            else:
                name = qual + params
            if sum(1 for o in same if defs[o][1] + defs[o][2] == qual + params) > 1:
                name += "@" + where.split(":")[0]
        found[name] = (UNREFERENCED, where)
    return found


def join(lines):
    """Turns the scanner's lines into (entities, uses)."""
    classes = {}  # name -> (where, fields, bases)
    fields = {}  # key -> (display, record, where)
    globals_ = {}  # key -> (display, where)
    uses = {}
    aliases = []
    whole = []
    global_types = set()
    nonzero = set()
    pieces = {}
    for line in lines:
        part = line.split("\t")
        tag = part[0]
        if tag == "C":
            bases = [b for b in part[4].split(",") if b] if len(part) > 4 else []
            classes[part[1]] = (part[2], int(part[3]), bases)
        elif tag == "F":
            display = part[2]
            fields[part[1]] = (display, display.rsplit("::", 1)[0], part[3])
        elif tag == "G":
            globals_[part[1]] = (part[2], part[3])
        elif tag == "U":
            uses[part[1]] = uses.get(part[1], 0) | int(part[2])
        elif tag == "A":
            aliases.append((part[1], part[2], int(part[3]), int(part[4])))
        elif tag == "M":
            whole.append((part[1], int(part[2])))
        elif tag == "S":
            global_types.add(part[1])
        elif tag == "Z":
            nonzero.add(part[1])
        elif tag == "P":
            pieces.setdefault(part[1], (int(part[4]), set()))[1].add((int(part[2]), int(part[3])))

    # Copies into parts of an array write it only where together they cover every byte.
    for key, (size, ranges) in pieces.items():
        covered = 0
        for begin, end in sorted(ranges):
            if begin > covered:
                break
            covered = max(covered, end)
        if covered >= size:
            uses[key] = uses.get(key, 0) | WRITE

    # A memset or memcpy of a whole object touches every member it has, its bases' too.
    def with_bases(name, seen):
        if name in seen:
            return
        seen.add(name)
        for b in classes.get(name, ("", 0, []))[2]:
            with_bases(b, seen)

    for record, bits in whole:
        records = set()
        with_bases(record, records)
        for key, (_, owner, _) in fields.items():
            if owner in records:
                uses[key] = uses.get(key, 0) | bits

    # Use through a reference is use of what it is bound to; references may chain.
    changed = True
    while changed:
        changed = False
        for ref, target, on_read, on_write in aliases:
            u = uses.get(ref, 0)
            add = (on_read if u & READ else 0) | (on_write if u & WRITE else 0)
            if u & CLEAR:
                add |= (on_write & ~WRITE) | (CLEAR if on_write & WRITE else 0)
            if add & ~uses.get(target, 0):
                uses[target] = uses.get(target, 0) | add
                changed = True
    # Clearing state that starts at zero or empty leaves it as it was: no writer.
    for key, bits in list(uses.items()):
        if bits & CLEAR:
            uses[key] = (bits & (READ | WRITE)) | (WRITE if key in nonzero else 0)
    return classes, fields, globals_, uses, global_types


def checked_classes(classes, global_types):
    def short(name):
        return name.rsplit("::", 1)[-1]

    derived = {}

    def is_scene(name, seen=()):
        if name in derived:
            return derived[name]
        if short(name) in SCENE_BASES:
            return True
        if name in seen:
            return False
        r = any(is_scene(b, seen + (name,)) for b in classes.get(name, ("", 0, []))[2])
        derived[name] = r
        return r

    out = set()
    for name, (where, count, _) in classes.items():
        if is_scene(name) or short(name) in STATE_CLASSES or name in global_types:
            out.add(name)
        elif count >= FIELD_THRESHOLD and not where.startswith("src/platform/"):
            out.add(name)
    return out


def findings_of(classes, fields, globals_, uses, global_types):
    checked = checked_classes(classes, global_types)
    found = {}
    for key, (display, owner, where) in fields.items():
        bits = uses.get(key, 0)
        if owner in checked and bits != READ | WRITE:
            found[display] = (KINDS[bits], where)
    for key, (display, where) in globals_.items():
        bits = uses.get(key, 0)
        if bits != READ | WRITE:
            found[display] = (KINDS[bits], where)
    return found


def split_entry(line):
    """`name kind reason`, where a function's name may carry its parameters: `Over(const char*) const`."""
    name_end = len(line.split(None, 1)[0])
    open_at = line.find("(")
    if 0 <= open_at < name_end:
        depth = 0
        for i in range(open_at, len(line)):
            depth += {"(": 1, ")": -1}.get(line[i], 0)
            if depth == 0:
                name_end = i + 1
                break
        if line[name_end:].startswith(" const") and line[name_end + 6 : name_end + 7] in ("", " ", "\t"):
            name_end += 6
    return [line[:name_end]] + line[name_end:].split(None, 1)


def read_allowlist(path):
    """Lines of `name  kind  reason`; '#' starts a comment line. Returns (entries, errors)."""
    entries, errors = {}, []
    if not os.path.exists(path):
        return entries, errors
    with open(path, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.strip()
            if not line or line.startswith("#"):
                continue
            part = split_entry(line)
            where = "%s:%d" % (path, n)
            if len(part) < 3 or not part[2].strip():
                errors.append("%s: an entry needs a name, a kind and a reason: %s" % (where, line))
                continue
            name, kind, reason = part
            if kind not in ALL_KINDS:
                errors.append("%s: unknown kind %r (one of %s)" % (where, kind, ", ".join(ALL_KINDS)))
                continue
            if name in entries:
                errors.append("%s: %s is listed twice" % (where, name))
                continue
            entries[name] = (kind, reason, where)
    return entries, errors


def main(argv):
    args = parse_args(argv)
    started = time.monotonic()
    if not os.access(args.scanner, os.X_OK):
        print("deadstate: no scanner at %s" % args.scanner, file=sys.stderr)
        return 2
    files = src_files(args.root, args.build_dir)
    if not files:
        print("deadstate: no src/ files in %s/compile_commands.json" % args.build_dir, file=sys.stderr)
        return 2
    lines, failed = scan(args, files)
    if failed:
        for log in failed:
            sys.stderr.write(log)
        print("deadstate: %d chunk(s) did not parse; the result would be wrong" % len(failed), file=sys.stderr)
        return 2
    found = findings_of(*join(lines))
    found.update(function_findings(lines))
    allowed, errors = read_allowlist(args.allowlist)

    if args.findings:
        with open(args.findings, "w", encoding="utf-8") as f:
            for name in sorted(found):
                kind, where = found[name]
                mark = "  (allowlisted)" if allowed.get(name, ("",))[0] == kind else ""
                f.write("%s %s %s%s\n" % (name, kind, where, mark))

    bad = []
    for name in sorted(found):
        kind, where = found[name]
        entry = allowed.get(name)
        if entry is None:
            bad.append("%s: %s is %s" % (where, name, kind))
        elif entry[0] != kind:
            bad.append("%s: %s is %s, allowlisted as %s (%s)" % (where, name, kind, entry[0], entry[2]))
    for name, (kind, _, where) in sorted(allowed.items()):
        if name not in found:
            bad.append("%s: %s is allowlisted but is no longer %s; remove the entry" % (where, name, kind))
    bad.extend(errors)

    elapsed = time.monotonic() - started
    for line in bad:
        print("deadstate: " + line)
    print(
        "deadstate: %d translation units, %d jobs, %.1f s; %d findings, %d allowlisted, %d problems"
        % (len(files), args.jobs, elapsed, len(found), sum(1 for n in found if allowed.get(n, ("",))[0] == found[n][0]), len(bad))
    )
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
