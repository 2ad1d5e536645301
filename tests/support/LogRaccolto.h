// The program's log messages (qWarning and the like) collected while this object lives.
#pragma once

#include <QStringList>
#include <QtGlobal>

class LogRaccolto
{
public:
    LogRaccolto() : m_prima(qInstallMessageHandler(Raccogli)) { s_attuale = this; }
    ~LogRaccolto()
    {
        qInstallMessageHandler(m_prima);
        s_attuale = nullptr;
    }
    LogRaccolto(const LogRaccolto&) = delete;
    LogRaccolto& operator=(const LogRaccolto&) = delete;

    QStringList righe;

private:
    static void Raccogli(QtMsgType, const QMessageLogContext&, const QString& testo)
    {
        if (s_attuale) s_attuale->righe << testo;
    }
    static inline LogRaccolto* s_attuale = nullptr;
    QtMessageHandler m_prima;
};
