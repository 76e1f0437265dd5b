/*
 * Holds the loader's shared globals and passes messages on to callbacks that may be left unset.
 */
#include "inspector/core/LoaderStandIns.h"

#include <cstdio>

CProject* g_project = nullptr;
CTagImage* g_tagImage = nullptr;
std::string g_baseDirectory;
std::string g_sharedText;
int g_projectLanguage = 0;

SStandInMessageSink& StandInMessageSink()
{
    static SStandInMessageSink sink;
    return sink;
}

std::string ReportSystemMessage(int number, const std::string& text, long value, const std::string&, long)
{
    if (StandInMessageSink().report)
        StandInMessageSink().report(number, text, value);
    // Sixteen bytes hold the longest 32-bit number, "<-2147483648> ", with its zero byte; number 7
    // gives "<07> ".
    char head[16];
    std::snprintf(head, sizeof head, "<%02d> ", number);
    return head + text;
}

bool ShowFatalError(const std::string& text)
{
    if (StandInMessageSink().fatal)
        StandInMessageSink().fatal(text);
    return false;
}
