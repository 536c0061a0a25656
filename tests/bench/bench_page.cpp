// Speed of putting an effect into the author's page. Not a test: it measures and prints.
//   build/tests/bench/bench_page
// For a page of 30 KB and one of 1 MB: the insert in memory (parse, place, encode), and the
// whole insert as the command does it (read the file, insert, keep the backup, write the page
// atomically), each the median of a number of runs, with the machine's load beside it.

#include "page/catalogue_effects.h"
#include "page/page_edit.h"
#include "page/page_file.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

using namespace vantrel::page;

namespace {

QByteArray pageOf(qsizetype size)
{
    QByteArray page = "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta "
                      "charset=\"utf-8\">\n<title>\xe6\x88\x91\xe7\x9a\x84\xe7\xab\x99</title>\n"
                      "<style>body{margin:0}</style>\n</head>\n<body class=\"home\">\n";
    const QByteArray paragraph =
        "<section class=\"card\"><h2>\xe7\xac\x94\xe8\xae\xb0</h2><p>Lorem ipsum dolor sit amet, "
        "<a href=\"a.htm\">\xe9\x93\xbe\xe6\x8e\xa5</a> consectetur adipiscing elit.</p>"
        "<!-- a comment --><script>var x = \"</body>\";</script></section>\n";
    while (page.size() < size)
        page += paragraph;
    return page + "</body>\n</html>\n";
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QByteArray loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? f.readAll().split(' ').mid(0, 3).join(' ') : QByteArray("?");
}

} // namespace

int main()
{
    const Effect effect = *catalogueEffect(QStringLiteral("Combo2-11"), QString()); // a body tag and body code
    QTemporaryDir dir;
    std::printf("insert 窗口状态栏中的跑马灯 (Combo2-11: <body> tag and body code); load average %s\n",
                loadAverage().constData());
    for (const qsizetype size : {qsizetype(30 * 1024), qsizetype(1024 * 1024)}) {
        const QByteArray page = pageOf(size);
        const int runs = size > 100000 ? 30 : 200;
        std::vector<double> inMemory, whole, removal;
        for (int i = 0; i < runs; ++i) {
            QElapsedTimer t;
            t.start();
            const Outcome in = insertEffect(page, effect);
            inMemory.push_back(double(t.nsecsElapsed()) / 1e6);
            t.restart();
            const Outcome out = removeEffect(in.page, effect.id);
            removal.push_back(double(t.nsecsElapsed()) / 1e6);
            if (!in.ok || out.page != page)
                return 1;

            const QString path = dir.filePath(QStringLiteral("page%1.htm").arg(i));
            QFile f(path);
            if (!f.open(QIODevice::WriteOnly) || f.write(page) != page.size())
                return 1;
            f.close();
            t.restart();
            const PageFile read = readPageFile(path);
            const Outcome change = insertEffect(read.bytes, effect);
            const PageWrite written = writePageFile(read, change.page);
            whole.push_back(double(t.nsecsElapsed()) / 1e6);
            if (!written.ok)
                return 1;
            QFile::remove(path);
            QFile::remove(written.backupPath);
        }
        std::printf("%5lld KB page: insert in memory %.2f ms, remove %.2f ms; read + insert + backup + atomic write "
                    "%.2f ms (median of %d)\n",
                    static_cast<long long>(page.size() / 1024), median(inMemory), median(removal), median(whole), runs);
    }
    std::printf("load average after: %s\n", loadAverage().constData());
    return 0;
}
