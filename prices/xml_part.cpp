/*
 * Parses one part of a zip while it unpacks, with the archive's read loop in charge. For each
 * chunk the sink feeds the parser, passes the complete tokens to the handler and answers whether
 * more bytes are wanted. The shared state and reason record how the parse ended and are judged
 * once the archive's read returns.
 */
#include "xml_part.h"

namespace {

QString XmlReason(const QString& name, const QXmlStreamReader& xml) {
    return QStringLiteral("часть «%1» повреждена: строка %2: %3")
        .arg(name)
        .arg(xml.lineNumber())
        .arg(xml.errorString());
}

enum class PartState { Reading, Done, Failed };

} // namespace

QString ReadXmlPart(const ZipArchive& archive, const QString& name, qint64 maxBytes,
                    const XmlTokenHandler& handler) {
    QXmlStreamReader xml;
    QString reason;
    PartState state = PartState::Reading;
    // Takes the tokens as far as the bytes so far go; readNext resumes a token
    // cut by the chunk's end once the next chunk is added.
    const auto readTokens = [&] {
        for (;;) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::Invalid) {
                // Running out of bytes is no damage here: true asks the archive for the next
                // chunk, and the state stays Reading.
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
            // A handler that stops leaves the reason empty, so its caller must keep its own.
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
    const QString zipReason = archive.read(name, maxBytes, [&](QByteArrayView chunk) {
        xml.addData(chunk.toByteArray());
        return readTokens();
    });
    // The archive's reason goes first: a failed unpacking also leaves the state at Reading and
    // would otherwise be told as a part that breaks off. An entry of no bytes never reaches the
    // sink and does end as one that breaks off.
    if (!zipReason.isEmpty())
        return zipReason;
    if (state == PartState::Reading)
        return QStringLiteral("часть «%1» повреждена: она обрывается").arg(name);
    return reason;
}
