#pragma once

#include <QColor>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>

class QHeaderView;
class QLineEdit;
class QTreeView;

namespace forrax::ui {

class EncabezadoPiel;
class GloboAyuda;
class ReportGrid;

// Adds to one grid a header drawn from a skin picture, in-place editing of a
// cell opened by a double-click when the program asks for it, and a tip shown
// on request at the last clicked point.
//
// The editor is the grid's own: the columns the grid lets edit are the ones
// that open, and the grid's change hook (valueChanging) sees the text after
// AfterEdit has. The grid's own ways of opening an editor are switched off.
class cSubclassListView : public QObject {
    Q_OBJECT
public:
    // Set by whoever wants the next double-click to open the editor; the double-click clears it.
    static inline bool Edicion_Solicitada = false;

    explicit cSubclassListView(QObject* parent = nullptr);
    ~cSubclassListView() override;

    // Attaches to a grid; a second call keeps the first grid.
    void SubClassListView(ReportGrid* lista);

    QPixmap SkinPicture() const;
    void setSkinPicture(const QPixmap& piel);
    bool IconAlingmentRight() const;
    void setIconAlingmentRight(bool derecha);
    QColor TextNormalColor() const;
    void setTextNormalColor(const QColor& color);
    QColor TextResalteColor() const;
    void setTextResalteColor(const QColor& color);
    bool HedersFontBlod() const;
    void setHedersFontBlod(bool negrita);

    // Shows a tip at the last clicked point: icon 0 none, 1 information, 2 warning,
    // 3 error; style 1 a balloon; an invalid back colour keeps the tip colour;
    // times in milliseconds, a display time of 0 keeps it until it is destroyed.
    // Does nothing before a grid is attached.
    void SowToolTipText(const QString& titulo, const QString& texto, int icono, int estilo, const QColor& colorTexto,
                        const QColor& colorFondo, int autoPopMs, int demoraMs);
    void Destroy();
    const GloboAyuda* toolTip() const { return globo_; }

    void RefreshColData();
    // The caption of a column (collection index); empty when there is none.
    QString GetListviewColumn(int columna) const;
    // Colours of the editor, from the next edit on; nothing before a grid is attached.
    void SetPropertyTextBoxEdit(const QColor& fondo, const QColor& texto);
    // The width of the vertical scroll bar while the rows do not fit, else 0.
    int GetScrollListViewWidth() const;

    // The cell of the last click, moved on by each confirmed edit; -1 when none.
    int FilaActual() const { return fila_; }
    int ColumnaActual() const { return columna_; }

signals:
    void BeforeEdit(int columna, bool& cancel);
    // Only when the text was changed; cancel leaves the cell as it was.
    void AfterEdit(int columna, bool& cancel, QString& texto);
    // A character typed in the editor; cancel drops it, a changed code types another.
    void KeyPress(int columna, bool& cancel, int& tecla);
    void Change(int columna, const QString& texto);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QTreeView* vista() const;
    QHeaderView* cabecera() const;
    void probarCelda(const QPoint& punto);
    void alDobleClic();
    void Iniciar_Edicion();
    void Terminar_Edicion();
    void alCerrarEditor(bool confirmado);
    void avanzar();
    bool filtrarTecla(QEvent* evento);

    QPointer<ReportGrid> lista_;
    EncabezadoPiel* estilo_ = nullptr;
    QPointer<GloboAyuda> globo_;
    QPointer<QLineEdit> caja_;  // the open editor's text box
    QColor fondoCaja_;
    QColor textoCaja_;
    bool rechazado_ = false;  // AfterEdit cancelled the edit being closed
    int fila_ = -1;
    int columna_ = -1;
    QPoint punto_;  // last clicked point, in the rows' viewport
};

}  // namespace forrax::ui
