#!/usr/bin/python3
"""The browser check run over a few pages broken on purpose: each must fail for its own fault,
and a page whose effect shows itself late but within three seconds must pass. It proves that
the check's waits still give a page its full time and that its faults are still seen.

    catches_faults.py EFFECTS_EXPORT

The pages are the real preview template with a small effect of their own in front, written in
GBK as the program writes its previews, into a temporary folder beside the template's pictures.
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SHOWN = '<p style="font:bold 40px serif;color:#c00">一个看得见的效果</p>'

# page: (its effect, what the check must say about it; None for a page that must pass)
PAGES = {
    # Shows itself at 2.5 s of its own time: the check must wait that long before it looks.
    "Combo7-90": ('<div id="late"></div><script>setTimeout(function(){document.getElementById("late").innerHTML='
                  '\'<b style="font:bold 40px serif">两秒半后出现</b>\';},2500)</script>', None),
    # Shows itself only after twenty seconds: far too late for a reader (a busy machine may take
    # a few seconds to photograph the page once its three seconds are up).
    "Combo7-91": ('<div id="late"></div><script>setTimeout(function(){document.getElementById("late").innerHTML='
                  '\'<b style="font:bold 40px serif">二十秒后才出现</b>\';},20000)</script>',
                  r"after 3 s it looks like the bare template page"),
    # A script error two seconds after loading, while nobody touches the page.
    "Combo7-92": (SHOWN + '<script>setTimeout(function(){ notDefinedAnywhere(); },2000)</script>',
                  r"uncaught script error: .*notDefinedAnywhere"),
    # A script error a second after the reader clicks.
    "Combo7-93": (SHOWN + '<script>document.onclick=function(){ setTimeout(function(){ alsoNotDefined(); },1000) }'
                  '</script>', r"uncaught script error: .*alsoNotDefined"),
    "Combo7-94": (SHOWN + '<img src="no-such-picture.gif" alt="">', r"local file failed to load: .*no-such-picture\.gif"),
    "Combo7-95": (SHOWN + '<script>new Image().src="http://pictures.example/x.gif"</script>',
                  r"reaches out by itself: http://pictures\.example/x\.gif"),
    "Combo7-96": (SHOWN + '<script>var n=0;setInterval(function(){ if(n<30){ n++; alert(n); } },100)</script>',
                  r"\d+ dialogs: the page traps the visitor"),
    # Wider than a 400 px window and two global names, once pasted into an author's page.
    "Combo7-97": ('<div style="width:900px">' + SHOWN + '</div><script>var vtOne=1, vtTwo=2;</script>',
                  r"\d+ px wide in a 400 px window"),
    "Combo7-98": (SHOWN + '<script>var vtOne=1, vtTwo=2;</script>', r"adds 2 global names: vtOne, vtTwo"),
    # Pasted into the host page: a guest that restyles, covers, swallows clicks and double-clicks,
    # or renames the page (late, in the page's own time) is caught; one that covers the page
    # with a notice the reader can close is a good guest.
    "Combo7-80": (SHOWN + '<style>body{font-size:12px} a{color:red}</style>', r"restyles the host's body, .*hostLink"),
    "Combo7-81": (SHOWN + '<div style="position:fixed;inset:0;background:#0003"></div>',
                  r"covers the host's .*hostButton.* with no way to close it"),
    "Combo7-82": (SHOWN + '<script>document.addEventListener("dblclick",function(e){getSelection().removeAllRanges();'
                  'scrollBy(0,80)})</script>', r"a double-click on a word selects"),
    "Combo7-83": (SHOWN + '<script>setTimeout(function(){document.title="新标题"},1200)</script>',
                  r"changes the page's title to \"新标题\""),
    "Combo7-84": (SHOWN + '<script>document.addEventListener("click",function(e){e.stopPropagation()},true)</script>',
                  r"the host's button got 0 clicks"),
    "Combo7-85": (SHOWN + '<div id="vtNote" style="position:fixed;inset:0;background:#fff"><button type="button" '
                  'onclick="this.parentNode.remove()">关闭</button></div>', None),
}


def main():
    tmp = tempfile.mkdtemp(prefix="vantrel-faults-")
    try:
        # The real template and its pictures, as effects-export writes them.
        export = os.path.join(tmp, "export")
        subprocess.run([sys.argv[1], export], check=True, capture_output=True, timeout=300)
        with open(os.path.join(export, "catalogue.json"), encoding="utf-8") as f:
            template = json.load(f)["templates"]["standard"]
        by = os.path.join(tmp, "pages", "by")
        os.makedirs(by)
        for picture in re.findall(r'(?:src|background)="([^"]+)"', template):
            shutil.copy(os.path.join(export, "by", picture), by)
        outcomes = []
        for name, (effect, _) in PAGES.items():
            page = effect + "\r\n" + template
            with open(os.path.join(by, name + ".htm"), "wb") as f:
                f.write(page.encode("gbk"))
            selector, index = name.split("-")
            outcomes.append({"selector": selector, "index": int(index), "externalPage": "", "previewPage": page,
                             "codeText": "<!--将下面代码粘贴到网页Html的<body></body>之间-->\r\n\r\n" + effect + "\r\n"})
        with open(os.path.join(tmp, "pages", "catalogue.json"), "w", encoding="utf-8") as f:
            json.dump({"outcomes": outcomes, "templates": {"standard": template}}, f, ensure_ascii=False)
        run = subprocess.run(["node", os.path.join(HERE, "check.mjs"), by], capture_output=True, text=True,
                             timeout=600)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)
    print(run.stdout + run.stderr)
    # Each page's verdict and the problems listed under it.
    said = {}
    current = None
    for line in run.stdout.splitlines():
        m = re.match(r"(ok|FAIL) +(\S+)\.htm$", line)
        if m:
            current = m.group(2)
            said[current] = (m.group(1), [])
        elif line.startswith("     ") and current:
            said[current][1].append(line.strip())
    wrong = []
    for name, (_, expected) in PAGES.items():
        verdict, problems = said.get(name, ("missing", []))
        if expected is None and verdict != "ok":
            wrong.append("%s should pass: %s %s" % (name, verdict, problems))
        elif expected is not None and not any(re.search(expected, p) for p in problems):
            wrong.append("%s should fail with /%s/: %s %s" % (name, expected, verdict, problems))
    if run.returncode != 1:
        wrong.append("the check ended with status %d, not 1" % run.returncode)
    for w in wrong:
        print("FAIL " + w)
    print("%d passed, %d failed" % (len(PAGES) - len(wrong), len(wrong)))
    sys.exit(1 if wrong else 0)


if __name__ == "__main__":
    main()
