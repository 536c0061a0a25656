#!/usr/bin/env python3
"""Quick checks of the effect texts under catalog/snippets, without a build.

    tools/check_snippets.py [--selector cb1 --selector Combo4:0-15 ...] [--compose OUTDIR] [--stats]

Checks each present text against tests/snippet_plan.json: line ends, characters,
opening lines, step comments, sizes, page endings, and APIs that only one old
browser had; these need no build. --compose writes every present item's preview page
as OUTDIR/<selector>-<index>.htm beside a copy of by/, so the pages can be opened in a
browser: it builds effects-export (in $BUILD_DIR, build/ by default), which compiles the
texts in, and takes the pages it writes, so a page here is byte for byte what a preview
writes.
"""
import argparse, json, os, re, shutil, subprocess, sys, tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SNIPPETS = os.path.join(ROOT, 'catalog', 'snippets')

INSTRUCTIONS = [
    '<!--将下面代码粘贴到网页Html的<body></body>之间-->',
    '<!--请把下面代码加入到网页Html的<Body></body>之间-->',
    '<!--把下列代码加入到网页Html的<body></body>之间-->',
    '<!--将下面代码加入到网页Html的<body></body>之间-->',
    '<!--将以下代码加入到HEML的<body></body>之间适当的位置-->',
    '<!--请把下面代码加入到网页Html的<body></body>之间-->',
    '<!--将下面代码粘贴到网页Html的<head></head>之间-->',
    '<!--请把下面代码加入到网页Html的<head></head>之间-->',
]
HEADERS = ['<!--此特效有两步需要操作-->', '<!--此特效有2步需要操作-->', '<!--此特效有3步需要操作-->',
           '<!--此特效有三步需要操作-->', '<!--此特效有两步需要修改-->']
STEPS = [
    '<!--第一步：将下面代码加入到网页Html的<head></head>之间-->',
    '<!--第一步：将下面代码粘贴到网页Html的<head></head>之间-->',
    '<!--第一步：将以下代码加入到网页HEML的<body></body>之间-->',
    '<!--第一步：把网页Html中的<body>改为：-->',
    '<!--第一步：把网页Html中的<body>改为-->',
    '<!--第一步：把网页Html中的<body>改为：(这里网页背景默认黑色,这样效果比较好)-->',
    '<!--第二步:把下列代码加入到网页Html的<body></body>之间-->',
    '<!--第二步：将下面代码粘贴到网页Html的<body></body>之间-->',
    '<!--第二步：将下面代码加入到网页Html的<body></body>之间-->',
    '<!--第二步:把下列代码加入<body></body>之间-->',
    '<!--第2步：将以下代码加入到HEML的<body></body>之间适当的位置-->',
    '<!--第二步：把网页Html中的<body>改为：-->',
    '<!--第二步：将你Html文件的<body>改为如下：-->',
    '<!--第三步：把网页Html中的<body>改为：-->',
    '<!--第3步:把下列代码加入到网页Html的<body></body>之间(第2步后)。-->',
]
KNOWN = set(INSTRUCTIONS + HEADERS + STEPS)
OLD_APIS = ['document.all', 'window.external', 'ActiveXObject', 'document.layers',
            'attachEvent', '.filters', 'showModalDialog', 'createPopup', 'event.srcElement', 'window.event',
            '<marquee', '<bgsound', 'execScript', 'navigator.appName ==', 'AddFavorite', 'setHomePage']
SITE = 'www.vantrel.example'
MAIL = 'studio@vantrel.example'


def snippet_path(e):
    el = '' if e['element'] is None else '-%d' % e['element']
    return os.path.join(SNIPPETS, e['store'], '%s%s.htm' % (e['array'], el))


def read(path):
    with open(path, 'rb') as f:
        return f.read().decode('utf-8')


def matches(line, pattern):
    if pattern.endswith('*'):
        return line.lower().startswith(pattern[:-1].lower())
    return line == pattern


def expected_comment_lines(e):
    """The known comment lines this text should hold, by the plan."""
    out = [l for l in e.get('lines', []) if l in KNOWN]
    out += e.get('steps', [])
    return sorted(out)


def check(e, text):
    errs = []
    key = '%s %d' % (e['selector'], e['index'])
    if not text:
        return ['%s: empty' % key]
    if not text.endswith('\r\n'):
        errs.append('does not end with CR LF')
    body = text[:-2] if text.endswith('\r\n') else text
    lines = body.split('\r\n')
    if any('\r' in l or '\n' in l for l in lines):
        errs.append('holds a CR or LF that is not part of CR LF')
    for ch in set(text):
        if (ord(ch) < 32 and ch not in '\t\r\n') or ord(ch) == 127:
            errs.append('control character U+%04X' % ord(ch))
        try:
            if ch.encode('gbk').decode('gbk') != ch:
                errs.append('character %r does not survive GBK' % ch)
        except UnicodeError:
            errs.append('character %r (U+%04X) is not in GBK' % (ch, ord(ch)))
    outside = [ch for ch in text if ord(ch) > 127 and not can_gb2312(ch)]  # every occurrence counts
    want_outside = e.get('nonGb2312', 0)
    if len(outside) != want_outside:
        errs.append('characters outside GB2312: %r, expected %d' % (outside, want_outside))
    for i, pat in enumerate(e.get('lines', [])):
        if i >= len(lines) or not matches(lines[i], pat):
            errs.append('line %d is %r, expected %r' % (i + 1, lines[i] if i < len(lines) else None, pat))
    pos = 0
    for step in e.get('steps', []):
        try:
            pos = lines.index(step, pos) + 1
        except ValueError:
            errs.append('step comment missing or out of order: %s' % step)
    got = sorted(l for l in lines if l in KNOWN)
    if got != expected_comment_lines(e):
        errs.append('instruction/step comment lines %r, expected %r' % (got, expected_comment_lines(e)))
    if 'chars' in e and len(text) != e['chars']:
        errs.append('%d characters, expected exactly %d' % (len(text), e['chars']))
    if e['shape'] == 'P':
        tail = [l for l in lines if l.strip()]
        last = tail[-1].strip().lower() if tail else ''
        if not (last.endswith('</body>') or last.endswith('</body></html>')):
            errs.append('page text does not end with its closing body tag (last line %r)' % last)
    if lines and lines[0].lower().startswith('<html') or (len(lines) > 1 and not lines[0] and lines[1].lower().startswith('<html')):
        errs.append('opens with an <html> tag')
    if e.get('declaresCharset') and 'charset=gb2312' not in text.lower():
        errs.append('does not declare charset=gb2312')
    if e['shape'] == 'C' and '<script' not in text.lower():
        errs.append('code text without a <script> block')
    for api in OLD_APIS:
        if api.lower() in text.lower():
            errs.append('uses %r' % api)
    # IE's filter: and behavior: properties (scroll-behavior, backdrop-filter are fine).
    for m in re.finditer(r'(?<![-\w])(filter|behavior)\s*:', text, re.I):
        errs.append('uses %r' % m.group(0))
    if 'lineCount' in e and len(lines) != e['lineCount']:
        errs.append('%d lines, expected exactly %d' % (len(lines), e['lineCount']))
    if 'gbkBytes' in e and len(text.encode('gbk', 'replace')) != e['gbkBytes']:
        errs.append('%d bytes in GBK, expected exactly %d' % (len(text.encode('gbk', 'replace')), e['gbkBytes']))
    longest = max(len(l) for l in lines)
    if longest > 578 or ('longestLine' in e and longest != e['longestLine']):
        errs.append('longest line has %d characters (578 at most%s)' % (longest, ', exactly' if 'longestLine' in e else ''))
    if len(text) <= 100 and 'chars' not in e:
        errs.append('%d characters: only the one given shortest text may have 100 or fewer' % len(text))
    if e.get('demo') and (text.lower().count('<textarea') < 2 or '&lt;' not in text):
        errs.append('demonstration page without two text areas listing the code with &lt; and &gt;')
    limit = 7000
    if len(text) > limit and 'chars' not in e:
        errs.append('%d characters: over %d' % (len(text), limit))
    return ['%s (%s): %s' % (key, e['name'], x) for x in errs]


def can_gb2312(ch):
    """GB2312 characters are the GBK pairs with both bytes in A1..FE (lead below F8)."""
    try:
        b = ch.encode('gbk')
    except UnicodeError:
        return False
    return len(b) == 2 and 0xA1 <= b[0] <= 0xF7 and 0xA1 <= b[1] <= 0xFE


def exported_pages():
    """Builds effects-export and runs it; returns the folder of its pages (a temporary one)."""
    build = os.environ.get('BUILD_DIR', os.path.join(ROOT, 'build'))
    if not os.path.exists(os.path.join(build, 'CMakeCache.txt')):
        subprocess.run(['cmake', '--preset', 'default'], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    subprocess.run(['cmake', '--build', build, '--target', 'effects-export'], cwd=ROOT, check=True,
                   stdout=subprocess.DEVNULL)
    out = tempfile.mkdtemp(prefix='vantrel-compose-')
    subprocess.run([os.path.join(build, 'effects-export'), out], cwd=ROOT, check=True, stdout=subprocess.DEVNULL)
    return out


def wanted(e, sel):
    """sel is a selector name, optionally with items: Combo4:0-15 or Combo4:16,19-22."""
    name, _, items = sel.partition(':')
    if e['selector'] != name:
        return False
    if not items:
        return True
    for part in items.split(','):
        lo, _, hi = part.partition('-')
        if int(lo) <= e['index'] <= int(hi or lo):
            return True
    return False


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('--selector', action='append')
    ap.add_argument('--compose')
    ap.add_argument('--stats', action='store_true')
    a = ap.parse_args()
    plan = json.load(open(os.path.join(ROOT, 'tests', 'snippet_plan.json'), encoding='utf-8'))
    if a.selector:
        plan = [e for e in plan if any(wanted(e, w) for w in a.selector)]
    errs, texts = [], {}
    for e in plan:
        p = snippet_path(e)
        if not os.path.exists(p):
            errs.append('%s %d (%s): missing %s' % (e['selector'], e['index'], e['name'], os.path.relpath(p, ROOT)))
            continue
        t = read(p)
        texts[(e['selector'], e['index'])] = t
        errs += check(e, t)
    seen = {}
    for k, t in texts.items():
        if t in seen:
            errs.append('%s %d is equal to %s %d' % (k + seen[t]))
        seen[t] = k
    if a.compose:
        exported = exported_pages()
        try:
            os.makedirs(a.compose, exist_ok=True)
            shutil.copytree(os.path.join(ROOT, 'by'), a.compose, dirs_exist_ok=True)
            for e in plan:
                if (e['selector'], e['index']) in texts:
                    page = '%s-%d.htm' % (e['selector'], e['index'])
                    shutil.copyfile(os.path.join(exported, 'by', page), os.path.join(a.compose, page))
        finally:
            shutil.rmtree(exported, ignore_errors=True)
    if a.stats:
        by = {}
        for e in plan:
            t = texts.get((e['selector'], e['index']))
            if t is None or e.get('given'):
                continue
            s = by.setdefault(e['selector'], dict(texts=0, tabs=0, trailing=0, Vantrel=0, site=0, mail=0, under1100=0, chars=0))
            s['texts'] += 1
            s['tabs'] += '\t' in t
            s['trailing'] += any(l.endswith(' ') for l in t.split('\r\n'))
            s['Vantrel'] += 'Vantrel' in t
            s['site'] += SITE in t
            s['mail'] += MAIL in t
            s['under1100'] += len(t) < 1100
            s['chars'] += len(t)
        for k, s in by.items():
            print(k, s)
    for x in errs:
        print(x)
    print('%d texts checked, %d problems' % (len(texts), len(errs)))
    return 1 if errs else 0


if __name__ == '__main__':
    sys.exit(main())
