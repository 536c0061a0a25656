#!/usr/bin/python3
"""The browser check run over a few pages broken on purpose: each must fail for its own fault,
and a page whose effect shows itself late but within three seconds must pass. It proves that
the check's waits still give a page its full time and that its faults are still seen.

    catches_faults.py EFFECTS_EXPORT

A page kept busy past its three seconds, as a loaded machine keeps it, stands for the load itself:
the check must judge it as it was at three seconds all the same.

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
    # Shows itself at 3.5 s, but is busy from 2.9 s to 4.9 s, as a page on a loaded machine may
    # be: its timers then come due together, and it must still be judged as it was at 3 s.
    "Combo7-89": ('<div id="late"></div><script>addEventListener("load",function(){'
                  'setTimeout(function(){var t=performance.now();while(performance.now()-t<2000){}},2900);'
                  'setTimeout(function(){document.getElementById("late").innerHTML='
                  '\'<b style="font:bold 40px serif">三秒半后出现</b>\';},3500)})</script>',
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
    # A guest that scrolls the page or sends the reader away before they touch anything, on a
    # page too short to scroll as well.
    "Combo7-86": (SHOWN + '<script>setTimeout(function(){scrollBy(0,80)},500)</script>', r"scrolls the page by itself"),
    "Combo7-87": (SHOWN + '<script>setTimeout(function(){location.replace("http://elsewhere.example/")},500)</script>',
                  r"leaves the page by itself"),
    # Code texts that leave the author guessing: a whole page with nothing marked to take (its
    # own </head> and <body> say nothing), and a step that turns <body> into <body>.
    "Combo7-78": (SHOWN, r"a whole page without one pair of .*特效开始.*lines around the part to paste",
                  "<head>\r\n<style>#vtMark{color:#c00}</style>\r\n</head>\r\n<body>\r\n" + SHOWN + "\r\n</body>\r\n"),
    "Combo7-79": (SHOWN, r"an empty step: the page's <body> tag is to become a plain <body>",
                  "<!--此特效有2步需要操作-->\r\n\r\n<!--第一步：将下面代码粘贴到网页Html的<body></body>之间-->\r\n\r\n"
                  + SHOWN + "\r\n\r\n<!--第二步：把网页Html中的<body>改为：-->\r\n\r\n<body>\r\n"),
    # The same whole page with its guide and the part marked: only that part and the head's
    # style reach the host, so the sample page's title and heading stay out of it.
    "Combo7-77": (SHOWN, None,
                  "<head>\r\n<!-- 这是一个完整的示范网页。<head>里的<style>放到你网页的</head>之前；"
                  "“特效开始”和“特效结束”之间的部分放到你网页中要显示它的位置。 -->\r\n<title>示范</title>\r\n"
                  "<style>#vtMark{color:#c00}</style>\r\n</head>\r\n<body>\r\n<h1>示范页</h1>\r\n"
                  "<!-- 特效开始 -->\r\n<p id=\"vtMark\">一个看得见的效果</p>\r\n<!-- 特效结束 -->\r\n</body>\r\n"),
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
        for name, (effect, _, *code) in PAGES.items():
            page = effect + "\r\n" + template
            with open(os.path.join(by, name + ".htm"), "wb") as f:
                f.write(page.encode("gbk"))
            selector, index = name.split("-")
            outcomes.append({"selector": selector, "index": int(index), "externalPage": "", "previewPage": page,
                             "codeText": code[0] if code else
                             "<!--将下面代码粘贴到网页Html的<body></body>之间-->\r\n\r\n" + effect + "\r\n"})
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
    for name, (_, expected, *_) in PAGES.items():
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
