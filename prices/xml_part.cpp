#include "xml_part.h"

namespace {

QString XmlReason(const QString& name, const QXmlStreamReader& xml) {
    return QStringLiteral("часть «%1» повреждена: строка %2: %3")
        .arg(name)
        .arg(xml.lineNumber())
        .arg(xml.errorString());
}

enum class PartState { Reading, Done, Failed };

// QXmlStreamReader scans a token cut by the end of its data again from the
// token's start once more data comes: fed chunk by chunk, one long token
// costs time quadratic in its length. So the bytes are held back until they
// double what the cut token has had, which keeps the rescans linear, and a
// token past this bound (an XLSX cell holds at most 32,767 characters) is
// refused.
constexpr qint64 MaxTokenBytes = 4 * 1024 * 1024;

QString TokenTooLong(const QString& name) {
    return QStringLiteral("часть «%1» повреждена: в ней больше %2 МБ текста без разметки")
        .arg(name)
        .arg(MaxTokenBytes / (1024 * 1024));
}

} // namespace

QString ReadXmlPart(const ZipArchive& archive, const QString& name, qint64 maxBytes,
                    const XmlTokenHandler& handler) {
    QXmlStreamReader xml;
    QString reason;
    PartState state = PartState::Reading;
    bool tokenRead = false;
    // Takes the tokens as far as the bytes so far go; readNext resumes a token
    // cut by the chunk's end once the next chunk is added.
    const auto readTokens = [&] {
        for (;;) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::Invalid) {
                if (xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
                    return true;
                reason = XmlReason(name, xml);
                state = PartState::Failed;
                return false;
            }
            if (token == QXmlStreamReader::DTD) {
                reason = QStringLiteral("часть «%1» объявляет тип документа (DOCTYPE), "
                                        "которого в книге XLSX не бывает")
                             .arg(name);
                state = PartState::Failed;
                return false;
            }
            tokenRead = true;
            if (!handler(xml)) {
                state = PartState::Failed;
                return false;
            }
            if (token == QXmlStreamReader::EndDocument) {
                state = PartState::Done;
                return false;
            }
        }
    };
    QByteArray held;
    qint64 stalledBytes = 0; // given since the last token came out
    const auto feed = [&] {
        xml.addData(held);
        const qint64 given = held.size();
        held.clear();
        tokenRead = false;
        const bool goOn = readTokens();
        stalledBytes = tokenRead ? 0 : stalledBytes + given;
        if (goOn && stalledBytes > MaxTokenBytes) {
            reason = TokenTooLong(name);
            state = PartState::Failed;
            return false;
        }
        return goOn;
    };
    const QString zipReason = archive.read(name, maxBytes, [&](QByteArrayView chunk) {
        held.append(chunk);
        return held.size() < stalledBytes || feed();
    });
    if (!zipReason.isEmpty())
        return zipReason;
    if (state == PartState::Reading && !held.isEmpty())
        feed();
    if (state == PartState::Reading)
        return QStringLiteral("часть «%1» повреждена: она обрывается").arg(name);
    return reason;
}
