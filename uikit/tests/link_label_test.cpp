// The link label: the targets it resolves, the failures a Linux desktop can produce and the fixed
// texts they are reported with, and what a successful click changes.
#include "platform/messages.h"
#include "uikit/link_errors.h"
#include "uikit/link_label.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using varokin::MessageRecorder;

// Every failure message starts with this text and ends with the error's own text.
const std::string kPrefix = "Unable to open hyperlink:\n\n";

class LinkLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        // An existing one-byte file: a link that resolves, and in one failure case a plain file
        // used as if it were a folder.
        QFile file(m_folder.filePath("price.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
        // Instead of going to the desktop, the opener records each URL and returns
        // m_handlerExists, so tests can see what would be opened and can simulate a missing
        // handler.
        m_label.SetOpener([this](const QUrl& url) {
            m_opened.append(url);
            return m_handlerExists;
        });
    }

    QTemporaryDir m_folder;
    CLinkLabel m_label{"link"};
    QList<QUrl> m_opened;
    bool m_handlerExists = true;
};

TEST_F(LinkLabelTest, FailuresAreReportedWithTheirFixedText) {
    struct Case {
        QString target;
        int error;
        const char* text;
    };
    // A missing file in an existing folder is not found; a missing folder, or the plain file used
    // as a folder, gives a path error; an empty link with empty text is reported as a missing
    // file.
    const Case cases[] = {
        {"missing.txt", tavi::kLinkFileNotFound, "The specified file was not found."},
        {"no-folder/missing.txt", tavi::kLinkPathNotFound, "The specified path was not found."},
        {"price.txt/inside.txt", tavi::kLinkPathNotFound, "The specified path was not found."},
        {"", tavi::kLinkFileNotFound, "The specified file was not found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        MessageRecorder messages;
        // For the empty case both URL and text are cleared, since the label falls back to its text
        // when no URL is set, as the textOnly label below shows.
        m_label.SetURL(c.target.isEmpty() ? QString() : m_folder.filePath(c.target));
        if (c.target.isEmpty())
            m_label.setText("");
        EXPECT_EQ(m_label.OpenLink(), c.error);
        // The recorder is new for each case, so exactly one message means one per failed open.
        ASSERT_EQ(messages.Messages().size(), 1u);
        EXPECT_EQ(messages.Messages()[0].text, kPrefix + c.text);
        EXPECT_EQ(messages.Messages()[0].icon, varokin::MessageIcon::Exclamation);
        // No case reaches the opener, and the link stays unvisited after a failure.
        EXPECT_TRUE(m_opened.isEmpty()); // never handed to the desktop
        EXPECT_FALSE(m_label.IsVisited());
    }
}

TEST_F(LinkLabelTest, UnreadableFileIsDenied) {
    // Root can read the file even with no permissions, so the denial could not happen.
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const QString path = m_folder.filePath("secret.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // Empty permissions take read access away from the owner as well.
    ASSERT_TRUE(file.setPermissions(QFileDevice::Permissions()));
    MessageRecorder messages;
    m_label.SetURL(path);
    EXPECT_EQ(m_label.OpenLink(), tavi::kLinkAccessDenied);
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{
                  kPrefix + "The operating system denied\naccess to the specified file."});
}

TEST_F(LinkLabelTest, NoHandlerMeansNoAssociation) {
    // The opener reports that no handler took the URL, which becomes the no-association error.
    m_handlerExists = false;
    MessageRecorder messages;
    m_label.SetURL("https://example.com/prices");
    EXPECT_EQ(m_label.OpenLink(), tavi::kLinkNoAssociation);
    EXPECT_EQ(messages.Texts(),
              std::vector<std::string>{kPrefix + "There is no application associated\n"
                                                 "with the given filename extension."});
    EXPECT_FALSE(m_label.IsVisited());
}

// Bare www names get an https scheme; local paths become file URLs with ".." removed, so
// a/../price.txt resolves even though no folder a exists.
TEST_F(LinkLabelTest, TargetsResolveToTheUrlsTheDesktopGets) {
    struct Case {
        QString target;
        QUrl url;
    };
    const Case cases[] = {
        {"https://example.com/a?b=1", QUrl("https://example.com/a?b=1")},
        {"www.example.com", QUrl("https://www.example.com")},
        {"mailto:shop@example.com", QUrl("mailto:shop@example.com")},
        {m_folder.filePath("price.txt"), QUrl::fromLocalFile(m_folder.filePath("price.txt"))},
        {m_folder.filePath("a/../price.txt"), QUrl::fromLocalFile(m_folder.filePath("price.txt"))},
    };
    for (const Case& c : cases) {
        m_label.SetURL(c.target);
        EXPECT_EQ(m_label.ResolvedUrl(), c.url) << c.target.toStdString();
    }
    CLinkLabel textOnly("www.example.org");
    EXPECT_EQ(textOnly.ResolvedUrl(), QUrl("https://www.example.org"));
}

TEST_F(LinkLabelTest, ClickOpensAndMarksVisited) {
    MessageRecorder messages;
    m_label.SetURL(m_folder.filePath("price.txt"));
    // Taken before the click, so the change to the visited colour can be seen.
    const QColor before = m_label.CurrentColor();
    QTest::mouseClick(&m_label, Qt::LeftButton);
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_EQ(m_opened[0], QUrl::fromLocalFile(m_folder.filePath("price.txt")));
    EXPECT_TRUE(messages.Messages().empty());
    EXPECT_TRUE(m_label.IsVisited());
    EXPECT_NE(m_label.CurrentColor(), before);
    // The current colour is also written into the WindowText palette role, which is what the label
    // is drawn with.
    EXPECT_EQ(m_label.palette().color(QPalette::WindowText), m_label.CurrentColor());
    EXPECT_TRUE(m_label.font().underline());
    EXPECT_EQ(m_label.cursor().shape(), Qt::PointingHandCursor);
    m_label.SetUnderline(false);
    EXPECT_FALSE(m_label.font().underline());
}

TEST(LinkErrorsTest, EveryNumberHasItsText) {
    struct Case {
        int error;
        const char* text;
    };
    // Numbers without a text of their own, such as 4 and -1, get a generic text that includes the
    // number.
    const Case cases[] = {
        {0, "The operating system is out\nof memory or resources."},
        {2, "The specified file was not found."},
        {3, "The specified path was not found."},
        {5, "The operating system denied\naccess to the specified file."},
        {8, "There was not enough memory to complete the operation."},
        {11, "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image)."},
        {26, "A sharing violation occurred."},
        {27, "The filename association is\nincomplete or invalid."},
        {28, "The DDE transaction could not\nbe completed because the request timed out."},
        {29, "The DDE transaction failed."},
        {30, "The DDE transaction could not\nbe completed because other DDE "
             "transactions\nwere being processed."},
        {31, "There is no application associated\nwith the given filename extension."},
        {32, "The specified dynamic-link library was not found."},
        {4, "Unknown Error (4) occurred."},
        {-1, "Unknown Error (-1) occurred."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tavi::LinkErrorText(c.error).toStdString(), c.text) << c.error;
    // LinkErrorMessage is the shared prefix followed by the text for the number.
    EXPECT_EQ(tavi::LinkErrorMessage(2).toStdString(),
              kPrefix + "The specified file was not found.");
}

TEST(LinkErrorsTest, SystemErrorsMapOntoTheNumbers) {
    struct Case {
        int systemError;
        int error;
    };
    const Case cases[] = {
        {ENOENT, tavi::kLinkFileNotFound},       {ENOTDIR, tavi::kLinkPathNotFound},
        {ENAMETOOLONG, tavi::kLinkPathNotFound}, {EACCES, tavi::kLinkAccessDenied},
        {EPERM, tavi::kLinkAccessDenied},        {ENOMEM, tavi::kLinkOutOfMemory},
        {EMFILE, tavi::kLinkOutOfResources},     {ENOEXEC, tavi::kLinkBadFormat},
        {ETXTBSY, tavi::kLinkSharingViolation},  {EIO, tavi::kLinkSystemErrorBase + EIO},
    };
    for (const Case& c : cases)
        EXPECT_EQ(tavi::LinkErrorFromErrno(c.systemError), c.error) << c.systemError;
    // A system error without a text of its own is not mistaken for one that has.
    EXPECT_EQ(tavi::LinkErrorText(tavi::LinkErrorFromErrno(EIO)),
              QStringLiteral("Unknown Error (%1) occurred.").arg(1000 + EIO));
}

} // namespace
