/*
 * Runs cStringBuilder through tables of small actions and compares its state with what each row
 * expects. A row carries a lambda as an Accion; the test function makes a fresh builder, applies
 * the lambda and looks at the result. Capacity is counted in characters and grows by whole chunks,
 * 8192 by default, and it can stay large after the content shrinks, so the rows state it
 * separately. Insert and Remove count positions from 0, while Find counts from 1 and answers 0 for
 * no match.
 */
#include <functional>

#include <QTest>

#include "support/Errores.h"
#include "util/cStringBuilder.h"

using forrax::util::cStringBuilder;
using Accion = std::function<void(cStringBuilder&)>;

// Lets Qt Test keep an Accion in a data column; addColumn and QFETCH need the type to be declared
// as a metatype.
Q_DECLARE_METATYPE(Accion)

class TestStringBuilder : public QObject {
    Q_OBJECT
private slots:
    void aNewBuilderIsEmpty()
    {
        cStringBuilder b;
        QCOMPARE(b.Length(), 0);
        QCOMPARE(b.Capacity(), 0);
        QCOMPARE(b.ChunkSize(), 8192);
        QCOMPARE(b.toString(), QString());
        b.Append(u"");
        QCOMPARE(b.Capacity(), 0);
    }

    // What each sequence of calls leaves: content, length and capacity.
    void contentAndCapacity_data()
    {
        QTest::addColumn<Accion>("accion");
        QTest::addColumn<QString>("contenido");
        QTest::addColumn<int>("capacidad");

        QTest::newRow("three characters take one chunk") << Accion([](cStringBuilder& b) { b.Append(u"abc"); })
                                                         << QStringLiteral("abc") << 8192;
        // 10000 is more than one chunk of 8192, so the capacity is rounded up to two, 16384.
        QTest::newRow("10000 characters grow by two chunks at once")
            << Accion([](cStringBuilder& b) { b.Append(QString(10000, u'z')); }) << QString(10000, u'z') << 16384;
        QTest::newRow("AppendNL adds CR LF") << Accion([](cStringBuilder& b) { b.AppendNL(u"x"); })
                                              << QStringLiteral("x\r\n") << 8192;
        QTest::newRow("Insert at Length appends") << Accion([](cStringBuilder& b) {
            b.Append(u"ab");
            // An offset equal to the length is the last one accepted; one further is refused, as
            // the refusals show.
            b.Insert(b.Length(), u"cd");
        }) << QStringLiteral("abcd") << 8192;
        QTest::newRow("Insert in the middle") << Accion([](cStringBuilder& b) {
            b.Append(u"ad");
            b.Insert(1, u"bc");
        }) << QStringLiteral("abcd") << 8192;
        QTest::newRow("Insert into a full buffer grows by the chunks needed") << Accion([](cStringBuilder& b) {
            // With chunks of 4, "abcd" fills the buffer exactly. Ten more characters make 14,
            // which rounds up to four chunks, 16.
            b.setChunkSize(4);
            b.Append(u"abcd");
            b.Insert(2, u"0123456789");
        }) << QStringLiteral("ab0123456789cd") << 16;
        QTest::newRow("Remove everything keeps the capacity") << Accion([](cStringBuilder& b) {
            // 9000 characters take two chunks, and removing them all releases neither.
            b.Append(QString(9000, u'a'));
            b.Remove(0, b.Length());
        }) << QString() << 16384;
        QTest::newRow("Remove from the middle") << Accion([](cStringBuilder& b) {
            b.Append(u"abcdef");
            // Takes out three characters from offset 1, "bcd".
            b.Remove(1, 3);
        }) << QStringLiteral("aef") << 8192;
        QTest::newRow("TheString of nothing gives back the capacity") << Accion([](cStringBuilder& b) {
            b.Append(u"abc");
            b.setTheString(u"");
        }) << QString() << 0;
        QTest::newRow("TheString grows and never shrinks") << Accion([](cStringBuilder& b) {
            // 20000 characters need three chunks, 24576, and the two-character text set next keeps
            // them all.
            b.Append(QString(20000, u'a'));
            b.setTheString(u"xy");
        }) << QStringLiteral("xy") << 24576;
        QTest::newRow("HeapMinimize keeps at most one chunk of room") << Accion([](cStringBuilder& b) {
            // Exactly four chunks. Removing 32668 characters from offset 100 leaves 100, which
            // HeapMinimize then fits into a single chunk.
            b.Append(QString(32768, u'a'));
            b.Remove(100, 32668);
            b.HeapMinimize();
        }) << QString(100, u'a') << 8192;
        QTest::newRow("Clear keeps the chunk that was set") << Accion([](cStringBuilder& b) {
            b.setChunkSize(100);
            b.Append(u"abc");
            // If Clear reset the chunk size, the next Append would give a capacity of 8192 instead
            // of 100.
            b.Clear();
            b.Append(u"x");
        }) << QStringLiteral("x") << 100;
    }

    void contentAndCapacity()
    {
        QFETCH(Accion, accion);
        QFETCH(QString, contenido);
        QFETCH(int, capacidad);
        cStringBuilder b;
        accion(b);
        QCOMPARE(b.toString(), contenido);
        QCOMPARE(b.Length(), contenido.size());
        QCOMPARE(b.Capacity(), capacidad);
    }

    // Refused calls raise their error number and leave the builder as it was.
    void refusals_data()
    {
        QTest::addColumn<Accion>("accion");
        QTest::addColumn<int>("error");
        // The builder holds "abc" when these actions run, so this offset is 4, one past the last
        // valid one.
        QTest::newRow("Insert past the content") << Accion([](cStringBuilder& b) { b.Insert(b.Length() + 1, u"t"); })
                                                 << 9;
        QTest::newRow("Insert before the start") << Accion([](cStringBuilder& b) { b.Insert(-1, u"t"); }) << 9;
        // Offset 2 plus 2 characters reaches 4, beyond the length of 3. The call is refused whole
        // and does not remove just the "c".
        QTest::newRow("Remove past the content") << Accion([](cStringBuilder& b) { b.Remove(2, 2); }) << 9;
        // The offset is checked even when there is nothing to remove.
        QTest::newRow("Remove from past the content") << Accion([](cStringBuilder& b) { b.Remove(4, 0); }) << 9;
        QTest::newRow("a negative count") << Accion([](cStringBuilder& b) { b.Remove(1, -1); }) << 9;
        // 2^30 characters of two bytes each make 2^31 bytes, one more than a signed 32-bit integer
        // can hold.
        QTest::newRow("a chunk whose bytes pass 32 bits") << Accion([](cStringBuilder& b) { b.setChunkSize(1 << 30); })
                                                          << 6;
        QTest::newRow("a chunk of nothing") << Accion([](cStringBuilder& b) { b.setChunkSize(0); }) << 5;
    }

    void refusals()
    {
        QFETCH(Accion, accion);
        QFETCH(int, error);
        cStringBuilder b;
        b.Append(u"abc");
        // errorNumber runs the action and hands back the number it raised, so the state of the
        // builder can still be checked afterwards.
        QCOMPARE(forrax::test::errorNumber([&] { accion(b); }), error);
        QCOMPARE(b.toString(), QStringLiteral("abc"));
        QCOMPARE(b.Capacity(), 8192);
        QCOMPARE(b.ChunkSize(), 8192);
    }

    // The text searched is "abc-ab", where "ab" stands at positions 1 and 5.
    void findLooksOnlyAtTheContent_data()
    {
        QTest::addColumn<QString>("buscado");
        QTest::addColumn<int>("inicio");
        QTest::addColumn<bool>("texto");
        QTest::addColumn<int>("posicion");
        QTest::newRow("first occurrence") << QStringLiteral("ab") << 1 << false << 1;
        QTest::newRow("from a later start") << QStringLiteral("ab") << 2 << false << 5;
        QTest::newRow("a start of 0 is the beginning") << QStringLiteral("ab") << 0 << false << 1;
        QTest::newRow("binary compare keeps case") << QStringLiteral("AB") << 1 << false << 0;
        // Starting at 2 skips the match at 1, so the answer is 5, still counted from the beginning
        // of the content.
        QTest::newRow("text compare ignores case") << QStringLiteral("AB") << 2 << true << 5;
        // The content is 6 characters in a buffer of 8192. A search over the whole buffer would
        // find a blank at 7, and "b " at 6 in the next row.
        QTest::newRow("blanks of the padding are not content") << QStringLiteral(" ") << 1 << false << 0;
        QTest::newRow("nor the end of the content with padding") << QStringLiteral("b ") << 1 << false << 0;
        QTest::newRow("start past the content") << QStringLiteral("ab") << 9 << false << 0;
        QTest::newRow("an empty text is found nowhere") << QString() << 1 << false << 0;
    }

    void findLooksOnlyAtTheContent()
    {
        QFETCH(QString, buscado);
        QFETCH(int, inicio);
        QFETCH(bool, texto);
        QFETCH(int, posicion);
        cStringBuilder b;
        b.Append(u"abc-ab");
        QCOMPARE(b.Find(buscado, inicio, texto ? cStringBuilder::Comparacion::Texto : cStringBuilder::Comparacion::Binaria),
                 posicion);
    }

    // Append and Insert change the builder after toString has returned. The string handed out must
    // own its characters, or it would change along with them.
    void aCopyHandedOutDoesNotChangeWithTheBuilder()
    {
        cStringBuilder b;
        b.Append(u"uno");
        const QString copia = b.toString();
        b.Append(u" dos");
        b.Insert(0, u"> ");
        QCOMPARE(copia, QStringLiteral("uno"));
        QCOMPARE(b.toString(), QStringLiteral("> uno dos"));
    }
};

QTEST_GUILESS_MAIN(TestStringBuilder)
#include "tst_stringbuilder.moc"
