// SPDX-FileCopyrightText: 2026 Ampermetr contributors
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What Explorer, the taskbar and Programs and Features read of the program's file, read with
// Windows' own functions: a program for the desktop (no console), its version and name, its icon.

#include <QFile>
#include <QTest>

// The other Windows headers need the types of windows.h.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

namespace {

// The checks examine the built executable without running it, by two routes: one parses its bytes
// as a PE image, the others hand this wide path to the Win32 version and icon calls. Each check
// reads the file afresh and shares only this constant, so their order doesn't matter. LAB_PROGRAM
// and LAB_VERSION have to be string literals, because QStringLiteral accepts nothing else.
const std::wstring program = QStringLiteral(LAB_PROGRAM).toStdWString();

} // namespace

class TstExecutable : public QObject
{
    Q_OBJECT

private slots:
    void opensNoConsole();
    void versionAndName();
    void hasIcons();
};

void TstExecutable::opensNoConsole()
{
    QFile file(QStringLiteral(LAB_PROGRAM));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.size() > qsizetype(sizeof(IMAGE_DOS_HEADER)));
    const auto *dos = reinterpret_cast<const IMAGE_DOS_HEADER *>(bytes.constData());
    QCOMPARE(dos->e_magic, IMAGE_DOS_SIGNATURE);
    // e_lfanew is the file offset of the NT headers. QVERIFY returns on failure, so the cast below
    // is reached only when the whole structure lies inside bytes.
    QVERIFY(
        dos->e_lfanew > 0 && dos->e_lfanew + qsizetype(sizeof(IMAGE_NT_HEADERS64)) < bytes.size());
    const auto *nt
        = reinterpret_cast<const IMAGE_NT_HEADERS64 *>(bytes.constData() + dos->e_lfanew);
    QCOMPARE(nt->Signature, DWORD(IMAGE_NT_SIGNATURE));
    QCOMPARE(nt->FileHeader.Machine, WORD(IMAGE_FILE_MACHINE_AMD64));
    QCOMPARE(nt->OptionalHeader.Subsystem, WORD(IMAGE_SUBSYSTEM_WINDOWS_GUI));
}

void TstExecutable::versionAndName()
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
    QVERIFY(size > 0);
    QByteArray info(size, '\0');
    QVERIFY(GetFileVersionInfoW(program.c_str(), 0, size, info.data()));

    // VerQueryValueW returns pointers into info rather than copies, so info must outlive fixed and
    // the strings read below.
    VS_FIXEDFILEINFO *fixed = nullptr;
    UINT length = 0;
    QVERIFY(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void **>(&fixed), &length));
    QVERIFY(fixed != nullptr && length >= sizeof(VS_FIXEDFILEINFO));
    // Each DWORD packs two 16-bit parts: 1.2.3 is stored as MS 0x00010002 and LS 0x00030000. The
    // fourth part, the low word of LS, is not compared.
    const QString version = QStringLiteral("%1.%2.%3")
                                .arg(HIWORD(fixed->dwProductVersionMS))
                                .arg(LOWORD(fixed->dwProductVersionMS))
                                .arg(HIWORD(fixed->dwProductVersionLS));
    QCOMPARE(version, QStringLiteral(LAB_VERSION));

    // The block name joins language 0419 (Russian) and code page 04B0 (1200, Unicode). A missing
    // entry yields an empty string, which fails the comparisons below.
    const auto text = [&](const wchar_t *name) {
        const std::wstring path = std::wstring(L"\\StringFileInfo\\041904B0\\") + name;
        wchar_t *value = nullptr;
        UINT characters = 0;
        if (!VerQueryValueW(
                info.data(), path.c_str(), reinterpret_cast<void **>(&value), &characters)
            || value == nullptr)
            return QString();
        return QString::fromWCharArray(value);
    };
    QCOMPARE(text(L"ProductName"), QStringLiteral("Измерение силы тока амперметром"));
    QCOMPARE(text(L"FileDescription"), QStringLiteral("Измерение силы тока амперметром"));
    QCOMPARE(text(L"ProductVersion"), QStringLiteral(LAB_VERSION));
    QCOMPARE(text(L"OriginalFilename"), QStringLiteral("ampermetr.exe"));
    QVERIFY(text(L"LegalCopyright").startsWith(QStringLiteral("© 2026 ")));
}

void TstExecutable::hasIcons()
{
    // Index -1 with null arrays extracts nothing and returns the number of icons.
    QVERIFY(ExtractIconExW(program.c_str(), -1, nullptr, nullptr, 0) >= 1);
    HICON large = nullptr;
    HICON small = nullptr;
    // The large and small handles count separately, hence 2 for one icon.
    QCOMPARE(ExtractIconExW(program.c_str(), 0, &large, &small, 1), UINT(2));
    QVERIFY(large != nullptr && small != nullptr);
    ICONINFO icon{};
    QVERIFY(GetIconInfo(large, &icon));
    BITMAP bitmap{};
    QVERIFY(GetObjectW(icon.hbmColor, sizeof bitmap, &bitmap) > 0);
    QCOMPARE(bitmap.bmWidth, GetSystemMetrics(SM_CXICON));
    // GetIconInfo creates both bitmaps for the caller, so they are deleted separately from the
    // icons.
    DeleteObject(icon.hbmColor);
    DeleteObject(icon.hbmMask);
    DestroyIcon(large);
    DestroyIcon(small);
}

QTEST_APPLESS_MAIN(TstExecutable)
#include "tst_executable.moc"
