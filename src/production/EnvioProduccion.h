#pragma once

namespace forrax::production {

// The exchanges with the cloud as the program runs them: with the company's settings,
// telling the user how they ended. Silent, they tell neither success nor a failure to
// reach the cloud; a client the service does not know and a refused statement are
// always told. A failure closes the wait window first.
void Enviar_Produccion(bool silencioso);
// The feeder readings: any failure is told, silent or not.
void Sincronizar_Lecturas(bool silencioso);

}  // namespace forrax::production
