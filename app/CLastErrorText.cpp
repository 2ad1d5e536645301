#include "CLastErrorText.h"

#include <cerrno>
#include <cstring>

CLastErrorText::CLastErrorText() : CLastErrorText(errno) {}

CLastErrorText::CLastErrorText(int code) : m_nCode(code)
{
    if (code)
        m_pszText = QString::fromLocal8Bit(std::strerror(code)) + QStringLiteral("\r\n");
}
