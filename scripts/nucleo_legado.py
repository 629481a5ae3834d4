#!/usr/bin/env python3
"""The legacy depletion kernel worked step by step in Python floats (IEEE doubles, the same
operations as src/core/calculo/glover_legado.cpp), printing the reference values of docs/nucleo.md.
Run: python3 scripts/nucleo_legado.py"""
import math
def exer(x):
    if x==0: return 1.0
    e=0-x*x; r=0.0
    if abs(e)>170 and x>0: return 0.0
    if not (e< -170):
        z=abs(x)
        if z>3: c=0.5641896/(z+0.5/(z+1/(z+1.5/(z+2/(z+2.5/(z+1))))))
        else:
            y=1/(1+0.3275911*z); c=y*(0.2548296-y*(0.2844967-y*(1.421414-y*(1.453152-1.061405*y))))
        r=c*math.exp(e)
    if x<0: r=2-r
    return r
PI=3.141592653
def glover(sdf,t):
    u=sdf/(4*t); E=exer(u**0.5); V=t*((1+2*u)*E-2*u**0.5*math.exp(-u)/PI**0.5); return E,V
for x in [0,0.5,1,3,4,-1,13,14,-14]: print(x, "%.8g"%exer(x))
for t in [10,30,40]:
    E,V=glover(1.0,t); E2,V2=(glover(1.0,t-30) if t>30 else (0,0)); print(t, "%.4f %.4f"%(1000*(E-E2),1000*(V-V2)))
E,V=glover(1,20); E2,V2=glover(1,10); print("p1@20 %.4f %.4f"%(1000*(E-E2),1000*(V-V2)))
E,V=glover(1,10); print("p2@10 %.4f %.4f"%(500*E,500*V))
